/*
 * Supplies the do-nothing answers that item components inherit and the checked reading of their
 * parameters. Derived constructors call the read helpers, which look a key up through
 * findParameter, convert the value, and add a text to m_parameterProblems when the key is absent
 * or a number is badly written. Reading goes on after a problem: the caller still gets a value,
 * and the texts wait in getParameterProblems().
 */
#include "Game/Component/Item/ItemComponent.h"

#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"

#include <cctype>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text without white space around it, and past an optional sign.
std::string unsignedPart(const std::string& text) {
    // Narrows the range [first, last) from both ends, so blank text ends with first == last and
    // gives an empty result. One sign at most is skipped: " -3 " gives "3", but "--3" gives "-3",
    // which the digit checks then refuse.
    size_t first = 0;
    size_t last = text.size();
    // isspace is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) {
        ++first;
    }
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) {
        --last;
    }
    if (first < last && (text[first] == '+' || text[first] == '-')) {
        ++first;
    }
    return text.substr(first, last - first);
}

// Digits, as the item table writes whole numbers ("10", "-3").
bool isWholeNumber(const std::string& text) {
    const std::string digits = unsignedPart(text);
    // Blank text or a lone sign leaves no characters, and the loop below would accept that as a
    // number.
    if (digits.empty()) {
        return false;
    }
    for (char c : digits) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

// Digits with an optional fraction ("0.85", "25", ".5").
bool isDecimalNumber(const std::string& text) {
    const std::string number = unsignedPart(text);
    bool digits = false;
    bool point = false;
    // A second point ends in the last branch and is refused. A lone "." gets through the loop but
    // leaves digits false; "25." is accepted.
    for (char c : number) {
        if (isDigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

} // namespace

ItemComponent::ItemComponent(const tUUID& item, const ValueMap& /*params*/) : itemUUID(item) {}

ItemComponent::~ItemComponent() = default;

// Leaves probability untouched, so it means something only after an answer of true.
bool ItemComponent::GetThrowHitProbability(float& /*probability*/) const {
    return false;
}

bool ItemComponent::OnShot(int /*actorIndex*/) {
    return false;
}

bool ItemComponent::OnThrown(int /*actorIndex*/) {
    return false;
}

bool ItemComponent::OnHit(int /*actorIndex*/) {
    return false;
}

bool ItemComponent::OnShotHit(int /*actorIndex*/) {
    return false;
}

bool ItemComponent::OnFell() {
    return false;
}

bool ItemComponent::OnUse(const std::string& /*command*/, int /*actorIndex*/) {
    return false;
}

bool ItemComponent::OnEquip(int /*actorIndex*/) {
    return false;
}

bool ItemComponent::OnUnequip(int /*actorIndex*/) {
    return false;
}

bool ItemComponent::OnDrink(int /*actorIndex*/) {
    return false;
}

bool ItemComponent::OnRead(int /*actorIndex*/) {
    return false;
}

float ItemComponent::GetAttackStrength() const {
    return 0.0f;
}

float ItemComponent::GetDefenseStrength() const {
    return 0.0f;
}

const engine::VariantValue* ItemComponent::findParameter(const ValueMap& params, const std::string& key) {
    const auto found = params.find(key);
    if (found == params.end()) {
        m_parameterProblems.push_back("no parameter \"" + key + "\"");
        return nullptr;
    }
    // Points into params, so it is good only while that map keeps the entry; the readers use it at
    // once and keep no pointer.
    return &found->second;
}

float ItemComponent::readFloatParameter(const ValueMap& params, const std::string& key) {
    const engine::VariantValue* value = findParameter(params, key);
    if (!value) {
        return 0.0f;
    }
    const float number = value->asFloat();
    // Only values stored as text are checked; other types are taken as asFloat() converts them.
    if (value->getType() == engine::VariantValue::Type::String && !isDecimalNumber(value->asString())) {
        m_parameterProblems.push_back("\"" + key + "\" is \"" + value->asString() +
                                      "\", no number; it reads " + engine::VariantValue(number).asString());
    }
    return number;
}

int ItemComponent::readIntParameter(const ValueMap& params, const std::string& key) {
    const engine::VariantValue* value = findParameter(params, key);
    if (!value) {
        return 0;
    }
    const int number = value->asInt();
    // Stricter than the float reader: the text "2.5" is reported here because of its point.
    if (value->getType() == engine::VariantValue::Type::String && !isWholeNumber(value->asString())) {
        m_parameterProblems.push_back("\"" + key + "\" is \"" + value->asString() +
                                      "\", no whole number; it reads " + std::to_string(number));
    }
    return number;
}

std::string ItemComponent::readTextParameter(const ValueMap& params, const std::string& key) {
    const engine::VariantValue* value = findParameter(params, key);
    return value ? value->asString() : std::string();
}

int ItemComponent::getItemAmount() const {
    const GameManager* manager = GetGameManager();
    tItemObjectData item;
    // Asked of the manager on every call, so the result follows later changes to the amount.
    return manager && manager->GetItem(item, itemUUID) ? item.amount : 0;
}
