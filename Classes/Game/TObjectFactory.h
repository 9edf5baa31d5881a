#pragma once

#include <functional>
#include <string>
#include <unordered_map>

// Creates behaviour components by the names written in the data tables. One factory exists per
// instantiation; component classes register themselves during static initialisation, which is
// safe in any order because the factory is created on first use. It is never destroyed.
template <typename Product, typename... Args> class TObjectFactory {
public:
    using Creator = std::function<Product(Args...)>;
    using CreatorMap = std::unordered_map<std::string, Creator>;

    static TObjectFactory* getInstance() {
        if (!s_pInstance) {
            s_pInstance = new TObjectFactory();
        }
        return s_pInstance;
    }

    // A name registered again gets the new creator. Returns the name, so that a class can keep it
    // in its COMPONENT_NAME member.
    std::string Register(const std::string& name, Creator creator) {
        m_creators[name] = std::move(creator);
        return name;
    }

    // The entry for the name, or getListEnd() when it is not registered.
    typename CreatorMap::const_iterator getListItem(const std::string& name) const {
        return m_creators.find(name);
    }
    // With getListEnd, every registered name (in no particular order).
    typename CreatorMap::const_iterator getListBegin() const { return m_creators.begin(); }
    typename CreatorMap::const_iterator getListEnd() const { return m_creators.end(); }

    // Null for a name nobody registered (names are case-sensitive).
    Product Create(const std::string& name, Args... args) const {
        const auto found = m_creators.find(name);
        if (found == m_creators.end() || !found->second) {
            return nullptr;
        }
        return found->second(args...);
    }

private:
    TObjectFactory() : m_creators(10) {}

    static inline TObjectFactory* s_pInstance = nullptr;
    CreatorMap m_creators;
};
