#include "Game/tUUID.h"

#include "Game/TextFunctions.h"

#include <uuid/uuid.h>

tUUID tUUID::create() {
    uuid_t raw;
    // Whether the clock sequence was generated safely does not matter: identifiers only need to be
    // unique within one run.
    uuid_generate_time_safe(raw);
    char text[37];
    uuid_unparse_lower(raw, text);
    return tUUID(text);
}

bool tUUID::operator==(const tUUID& other) const {
    return IsEqualStringIgnoreCase(m_text, other.m_text);
}
