#include "Engine/Assets/LineBreakOpportunities.h"

#include "Engine/Assets/LineBreakClass.h"
#include "Engine/Assets/Utf8Sequence.h"

#include <initializer_list>

namespace engine {
namespace {

using C = LineBreakClass;

bool isOneOf(C cls, std::initializer_list<C> classes) {
    for (const C c : classes) {
        if (c == cls) {
            return true;
        }
    }
    return false;
}

bool isOpening(C cls) {
    return cls == C::Opening || cls == C::OpeningWide;
}

// Whether a line may end between a character of class `before` and one of class `after`, `spaces`
// telling whether spaces stand between them. The classes of breaks, spaces and marks are dealt with
// before; this is the rest of the algorithm, in its order.
bool mayBreakBetween(C before, C after, bool spaces) {
    if (after == C::WordJoiner || (before == C::WordJoiner && !spaces)) {
        return false;
    }
    if (!spaces &&
        (before == C::Glue || (after == C::Glue && !isOneOf(before, {C::BreakAfter, C::Hyphen})))) {
        return false;
    }
    if (isOneOf(after, {C::Closing, C::ClosingParen, C::Exclamation, C::InfixSeparator, C::Solidus})) {
        return false;
    }
    if (isOpening(before) || (before == C::Quotation && isOpening(after)) ||
        (isOneOf(before, {C::Closing, C::ClosingParen}) && after == C::Nonstarter) ||
        (before == C::DashPair && after == C::DashPair)) {
        return false;
    }
    if (spaces) {
        return true;
    }
    if (after == C::Quotation || before == C::Quotation) {
        return false;
    }
    if (isOneOf(after, {C::BreakAfter, C::Hyphen, C::Nonstarter, C::Inseparable}) ||
        before == C::BreakBefore) {
        return false;
    }
    // Words, numbers and what is written around them.
    const auto letterOrNumber = [](C cls) { return cls == C::Letter || cls == C::Number; };
    if ((letterOrNumber(before) && letterOrNumber(after)) ||
        (before == C::Prefix && isOneOf(after, {C::Ideograph, C::EmojiModifier, C::Letter, C::Number,
                                                C::Opening, C::OpeningWide})) ||
        (before == C::Postfix && isOneOf(after, {C::Letter, C::Number, C::Opening, C::OpeningWide})) ||
        (isOneOf(before, {C::Ideograph, C::EmojiModifier, C::Letter}) && after == C::Postfix) ||
        (isOneOf(before, {C::Closing, C::ClosingParen, C::Number, C::Letter}) &&
         isOneOf(after, {C::Postfix, C::Prefix})) ||
        (isOneOf(before, {C::Hyphen, C::InfixSeparator, C::Solidus}) && after == C::Number) ||
        (before == C::InfixSeparator && after == C::Letter)) {
        return false;
    }
    // A bracket of Latin text stays with the word it follows, one of East Asian width does not.
    if ((letterOrNumber(before) && after == C::Opening) ||
        (before == C::ClosingParen && letterOrNumber(after))) {
        return false;
    }
    return true;
}

} // namespace

std::vector<BreakAfter> lineBreakOpportunities(const std::string& text) {
    const size_t n = text.size();
    std::vector<BreakAfter> breaks(n, BreakAfter::InsideCharacter);
    C before = C::Letter;        // the last character that is no space, its marks taken as it
    C previous = C::Letter;      // the character just before, as it is
    bool spaces = false;         // spaces since `before`
    bool afterZeroWidth = false; // a zero-width space, perhaps with spaces after it
    unsigned regionalRun = 0;    // halves of flags in a row, to pair them
    for (size_t at = 0, last = 0; at < n; last = at) {
        const Utf8Sequence character = decodeUtf8(text, at);
        at += character.length;
        C cls = lineBreakClassOf(character.codePoint);
        if (last == 0) {
            before = isOneOf(cls, {C::CombiningMark, C::ZeroWidthJoiner}) ? C::Letter : cls;
            spaces = cls == C::Space;
            afterZeroWidth = cls == C::ZeroWidthSpace;
            regionalRun = cls == C::RegionalIndicator ? 1 : 0;
            previous = cls;
            continue;
        }
        BreakAfter& breakBefore = breaks[last - 1];
        if (previous == C::MandatoryBreak || previous == C::LineFeed ||
            (previous == C::CarriageReturn && cls != C::LineFeed)) {
            breakBefore = BreakAfter::Mandatory;
        } else if (isOneOf(cls, {C::MandatoryBreak, C::CarriageReturn, C::LineFeed, C::Space,
                                 C::ZeroWidthSpace})) {
            breakBefore = BreakAfter::Prohibited;
        } else if (afterZeroWidth) {
            breakBefore = BreakAfter::Allowed;
        } else if (previous == C::ZeroWidthJoiner) {
            breakBefore = BreakAfter::InsideCluster;
        } else if (isOneOf(cls, {C::CombiningMark, C::ZeroWidthJoiner}) &&
                   !isOneOf(previous, {C::Space, C::MandatoryBreak, C::CarriageReturn, C::LineFeed})) {
            // A mark or joiner is part of the character it follows: nothing changes but the byte.
            breakBefore = BreakAfter::InsideCluster;
            previous = cls;
            continue;
        } else {
            if (isOneOf(cls, {C::CombiningMark, C::ZeroWidthJoiner})) {
                cls = C::Letter; // a mark with nothing to stand on shows as a letter
            }
            const bool flagHalf = cls == C::RegionalIndicator && before == C::RegionalIndicator && !spaces &&
                                  regionalRun % 2 == 1;
            const bool skinTone =
                cls == C::EmojiModifier && isOneOf(before, {C::Ideograph, C::EmojiModifier}) && !spaces;
            breakBefore = flagHalf || skinTone                   ? BreakAfter::InsideCluster
                          : mayBreakBetween(before, cls, spaces) ? BreakAfter::Allowed
                                                                 : BreakAfter::Prohibited;
        }
        if (cls == C::Space) {
            spaces = true;
        } else if (isOneOf(cls, {C::CombiningMark, C::ZeroWidthJoiner})) {
            before = C::Letter;
            spaces = false;
        } else {
            regionalRun = cls == C::RegionalIndicator && before == C::RegionalIndicator && !spaces
                              ? regionalRun + 1
                          : cls == C::RegionalIndicator ? 1
                                                        : 0;
            before = cls;
            spaces = false;
        }
        afterZeroWidth = cls == C::ZeroWidthSpace || (afterZeroWidth && cls == C::Space);
        previous = cls;
    }
    if (n > 0) {
        breaks[n - 1] = BreakAfter::Mandatory;
    }
    return breaks;
}

} // namespace engine
