#pragma once

#include <string>

// The identifier of a live item or a status effect, in its 36-character text form.
// The default value is the empty text and stands for "no item".
class tUUID {
public:
    tUUID() = default;
    // Wraps an identifier already in text form (a stored or logged one).
    explicit tUUID(std::string text) : m_text(std::move(text)) {}

    // A new random (version 4) identifier, written in lower case.
    static tUUID create();

    std::string operator()() const { return m_text; }

    // Case does not matter: an identifier typed or stored in upper case still names the same item.
    bool operator==(const tUUID& other) const;
    bool operator!=(const tUUID& other) const { return !(*this == other); }

private:
    std::string m_text;
};
