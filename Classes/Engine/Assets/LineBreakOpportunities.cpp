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

// Reads a text a character at a time, keeping what the rules look back at.
class BreakScanner {
public:
    explicit BreakScanner(C first)
        : before_(isOneOf(first, {C::CombiningMark, C::ZeroWidthJoiner}) ? C::Letter : first),
          previous_(first), spaces_(first == C::Space), afterZeroWidth_(first == C::ZeroWidthSpace),
          regionalRun_(first == C::RegionalIndicator ? 1 : 0) {}

    // What may happen between the character read last and the next one, of class `cls`, now read.
    BreakAfter next(C cls) {
        if (previous_ == C::MandatoryBreak || previous_ == C::LineFeed ||
            (previous_ == C::CarriageReturn && cls != C::LineFeed)) {
            remember(cls);
            return BreakAfter::Mandatory;
        }
        if (isOneOf(cls, {C::MandatoryBreak, C::CarriageReturn, C::LineFeed, C::Space, C::ZeroWidthSpace})) {
            remember(cls);
            return BreakAfter::Prohibited;
        }
        if (afterZeroWidth_ || previous_ == C::ZeroWidthJoiner) {
            const BreakAfter result = afterZeroWidth_ ? BreakAfter::Allowed : BreakAfter::InsideCluster;
            remember(cls);
            return result;
        }
        if (isOneOf(cls, {C::CombiningMark, C::ZeroWidthJoiner})) {
            if (!isOneOf(previous_, {C::Space, C::MandatoryBreak, C::CarriageReturn, C::LineFeed})) {
                // A mark or joiner is part of the character it follows, whose class it takes.
                previous_ = cls;
                return BreakAfter::InsideCluster;
            }
            cls = C::Letter; // a mark with nothing to stand on shows as a letter
        }
        const bool flagHalf = cls == C::RegionalIndicator && pairsWithFlagHalf();
        const bool skinTone =
            cls == C::EmojiModifier && isOneOf(before_, {C::Ideograph, C::EmojiModifier}) && !spaces_;
        const BreakAfter result = flagHalf || skinTone                     ? BreakAfter::InsideCluster
                                  : mayBreakBetween(before_, cls, spaces_) ? BreakAfter::Allowed
                                                                           : BreakAfter::Prohibited;
        remember(cls);
        return result;
    }

private:
    bool pairsWithFlagHalf() const {
        return before_ == C::RegionalIndicator && !spaces_ && regionalRun_ % 2 == 1;
    }

    void remember(C cls) {
        if (cls == C::Space) {
            spaces_ = true;
        } else if (isOneOf(cls, {C::CombiningMark, C::ZeroWidthJoiner})) {
            before_ = C::Letter;
            spaces_ = false;
        } else {
            const bool pairs = before_ == C::RegionalIndicator && !spaces_;
            regionalRun_ = cls != C::RegionalIndicator ? 0 : pairs ? regionalRun_ + 1 : 1;
            before_ = cls;
            spaces_ = false;
        }
        afterZeroWidth_ = cls == C::ZeroWidthSpace || (afterZeroWidth_ && cls == C::Space);
        previous_ = cls;
    }

    C before_;             // the last character that is no space, its marks taken as it
    C previous_;           // the character just before, as it is
    bool spaces_;          // spaces since `before_`
    bool afterZeroWidth_;  // a zero-width space, perhaps with spaces after it
    unsigned regionalRun_; // halves of flags in a row, to pair them
};

} // namespace

std::vector<BreakAfter> lineBreakOpportunities(const std::string& text) {
    std::vector<BreakAfter> breaks(text.size(), BreakAfter::InsideCharacter);
    if (text.empty()) {
        return breaks;
    }
    Utf8Sequence character = decodeUtf8(text, 0);
    BreakScanner scanner(lineBreakClassOf(character.codePoint));
    for (size_t at = character.length; at < text.size(); at += character.length) {
        character = decodeUtf8(text, at);
        breaks[at - 1] = scanner.next(lineBreakClassOf(character.codePoint));
    }
    breaks.back() = BreakAfter::Mandatory;
    return breaks;
}

} // namespace engine
