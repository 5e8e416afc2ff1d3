/*
 * Reads one XML element per NextElement call into a reused XMLElement, taking characters from the
 * EncodingParser base. A per-character state machine decides the element's type from its first
 * characters and splits start tags into a name and attributes; fast paths scan runs of plain
 * buffer bytes with byte-class tables and append them at once, handing any byte that needs a
 * decision back to the character loop. mPath holds the open element names joined by '/',
 * mOpenLength marking how much is open; an end tag must match the last name. Attribute map nodes
 * are recycled through mSpareNodes, and entities are decoded only where an '&' was seen.
 */
#include "data/XMLParser.h"

#include <algorithm>
#include <array>

namespace {
bool IsXmlSpace(WChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// White space as the C library's wide classification sees it in the "C" locale.
bool IsWideSpace(WChar c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool EndsWith(const WString& s, WStringView tail) {
    return s.size() >= tail.size() && WStringView(s).substr(s.size() - tail.size()) == tail;
}

// Per-element state, created fresh for each element. inQuotes flips at every '"'; valueQuoted
// marks a value that had quotes, so b="" still counts as given; pendingSpace holds white space
// seen but not yet acted on; inValue follows '='; inAttributes follows the end of the tag name.
struct Scratch {
    bool inQuotes = false;
    bool valueQuoted = false;
    bool pendingSpace = false;
    bool inValue = false;
    bool inAttributes = false;
    bool slashOutsideQuotes = false;  // the attribute value's last character is an unquoted '/'
    bool entities = false;            // the attribute's name or value may hold an '&'
};

// Runs of characters that the element loop would only append or skip are taken in one step;
// each kind of run ends at the first byte whose bit is set here.
enum RunStop : uint8_t {
    kStopPlain = 1,      // '"', '<', '>', white space, control characters
    kStopPlainEq = 2,    // the same and '='
    kStopQuote = 4,      // '"'
    kStopTagEnd = 8,     // '>'
    kStopNonSpace = 16,  // anything but white space
    kAmpersand = 32,     // not a stop: tells that a run may hold entities
};

constexpr std::array<uint8_t, 256> MakeRunStops(bool asciiOnly) {
    std::array<uint8_t, 256> stops{};
    for (int b = 0; b < 256; ++b) {
        // 0xFF sets every stop bit, so every kind of run ends at a non-ASCII byte of UTF-8 input.
        if (asciiOnly && b >= 0x80) {
            stops[b] = 0xFF;  // a UTF-8 sequence goes through the decoder
            continue;
        }
        const bool space = b == ' ' || b == '\t' || b == '\n' || b == '\r';
        // In the Latin-1 table bytes from 0x80 carry only kStopNonSpace, so they stay inside runs
        // and are copied as the characters of the same value.
        const bool plainStop = space || b == '"' || b == '<' || b == '>' || b < 32;
        // For example '=' gets kStopPlainEq and kStopNonSpace, ending attribute-name runs but not
        // text runs; ' ' gets kStopPlain and kStopPlainEq but no kStopNonSpace; '&' gets
        // kAmpersand and kStopNonSpace.
        stops[b] = uint8_t((plainStop ? kStopPlain | kStopPlainEq : 0) | (b == '=' ? kStopPlainEq : 0) |
                           (b == '"' ? kStopQuote : 0) | (b == '>' ? kStopTagEnd : 0) | (space ? 0 : kStopNonSpace) |
                           (b == '&' ? kAmpersand : 0));
    }
    return stops;
}
constexpr std::array<uint8_t, 256> kLatin1Stops = MakeRunStops(false);
constexpr std::array<uint8_t, 256> kAsciiStops = MakeRunStops(true);

// The end of the run from p that stops at a byte with a `stop` bit; `seen` collects the bits
// of the bytes passed.
const uint8_t* ScanRun(const uint8_t* p, const uint8_t* end, const std::array<uint8_t, 256>& stops, uint8_t stop,
                       uint8_t& seen) {
    for (; p != end; ++p) {
        const uint8_t bits = stops[*p];
        // The stopping byte's bits are not added to seen.
        if (bits & stop) break;
        seen |= bits;
    }
    return p;
}

void AppendBytes(WString& text, const uint8_t* bytes, size_t count) {
    const size_t old = text.size();
    text.resize(old + count);
    // Each byte becomes one character of the same value, which is right for ASCII runs and Latin-1
    // runs.
    std::copy(bytes, bytes + count, text.data() + old);
}

// Whether "</name>", read again, is an end tag of exactly this name closing the element that
// mPath ends with; only then may a self-closing tag skip that reading.
bool ReadsBackAsItself(const WString& name) {
    if (name.empty()) return false;
    for (WChar c : name)
        if (c < 32 || c == '"' || c == '<' || c == '>' || c == '/' || IsXmlSpace(c)) return false;
    return true;
}
}  // namespace

void XMLParser::Reset() {
    EncodingParser::Reset();
    mPath.clear();
    mOpenLength = 0;
    mSectionLength = 0;
    mPendingEnd = false;
}

// A repeated name overwrites the value and is listed again in mAttributeOrder; the "/" of a
// self-closing tag is stored but never listed.
void XMLParser::AddAttribute(XMLElement& element, const WString& name, const WString& value) {
    auto it = element.mAttributes.find(name);
    if (it == element.mAttributes.end()) it = element.mAttributes.emplace(name, value).first;
    else it->second = value;
    if (name != u"/") element.mAttributeOrder.push_back(&*it);
}

void DecodeXMLEntitiesInPlace(WString& text) {
    if (text.find(u'&') != WString::npos) text = DecodeXMLEntities(text);
}

void XMLParser::ClearAttributes(XMLElement& e) {
    while (!e.mAttributes.empty()) mSpareNodes.push_back(e.mAttributes.extract(e.mAttributes.begin()));
    e.mAttributeOrder.clear();
}

// AddAttribute, taking a spare node when one is free.
void XMLParser::StoreAttribute(XMLElement& e, WString& name, WString& value, bool entities) {
    if (entities) {
        DecodeXMLEntitiesInPlace(name);
        DecodeXMLEntitiesInPlace(value);
    }
    // lower_bound gives both the test for an existing name and the insertion hint.
    auto it = e.mAttributes.lower_bound(name);
    if (it != e.mAttributes.end() && it->first == name) {
        it->second.swap(value);
    } else if (!mSpareNodes.empty()) {
        auto node = std::move(mSpareNodes.back());
        mSpareNodes.pop_back();
        // Swapping reuses the node's strings; the old key and value land in name and value, which
        // every caller clears afterwards.
        node.key().swap(name);
        node.mapped().swap(value);
        it = e.mAttributes.insert(it, std::move(node));
    } else {
        it = e.mAttributes.emplace_hint(it, name, value);
    }
    if (it->first != u"/") e.mAttributeOrder.push_back(&*it);
}

WString DecodeXMLEntities(WStringView text) {
    if (text.find(u'&') == WStringView::npos) return WString(text);
    WString out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        WChar c = text[i];
        if (c != '&') {
            out += c;
            ++i;
            continue;
        }
        // The first ';' anywhere later ends the name, so "x & y;" becomes "x &"; an unknown name
        // such as "&foo;" leaves a lone '&'.
        size_t semi = text.find(u';', i);
        if (semi == WStringView::npos) {
            out += text.substr(i);  // no ';' follows: every '&' left stays as it is
            break;
        }
        WStringView name = text.substr(i + 1, semi - i - 1);
        if (name == u"lt") out += u'<';
        else if (name == u"amp") out += u'&';
        else if (name == u"gt") out += u'>';
        else if (name == u"quot") out += u'"';
        else if (name == u"apos") out += u'\'';
        else if (name == u"nbsp") out += u' ';
        else if (name == u"cr") out += u'\n';
        else out += u'&';
        i = semi + 1;
    }
    return out;
}

bool XMLParser::NextElement(XMLElement& e) {
    // Once the parser has failed, every later call returns false.
    if (HasFailed()) return false;
    // Set by a self-closing tag: the end element is produced without reading any input.
    if (mPendingEnd) {
        mPendingEnd = false;
        e.mType = XMLElement::TYPE_END;
        e.mInstruction.clear();
        ClearAttributes(e);
        mPath.resize(mOpenLength);
        mSectionLength = mOpenLength;
        const size_t slash = mPath.rfind(u'/');
        // The last open name becomes the end tag's name, and 824 closes it.
        e.mValue.assign(mPath, slash == WString::npos ? 0 : slash + 1);
        mOpenLength = slash == WString::npos ? 0 : slash;
        DecodeXMLEntitiesInPlace(e.mValue);
        return true;
    }
    for (;;) {
        e.mType = XMLElement::TYPE_NONE;
        mPath.resize(mOpenLength);  // drops the name an end tag closed
        mSectionLength = mOpenLength;
        e.mValue.clear();
        e.mInstruction.clear();
        ClearAttributes(e);
        mAttrName.clear();
        mAttrValue.clear();
        Scratch s;

        // Stores the collected name and value and resets the flags that belong to one attribute.
        auto complete = [&] {
            StoreAttribute(e, mAttrName, mAttrValue, s.entities);
            mAttrName.clear();
            mAttrValue.clear();
            s.entities = false;
            s.inValue = false;
            s.pendingSpace = false;
            s.slashOutsideQuotes = false;
        };

        auto content = [&](WChar c) {
            switch (e.mType) {
                case XMLElement::TYPE_NONE:
                    e.mType = XMLElement::TYPE_ELEMENT_TEXT;
                    [[fallthrough]];
                case XMLElement::TYPE_ELEMENT_TEXT:
                case XMLElement::TYPE_END:
                    // Runs of white space in text and end tags become one space between words;
                    // leading space is never pending and trailing space is never written, so "  a
                    // b  " gives "a b".
                    if (s.pendingSpace) {
                        e.mValue += u' ';
                        s.pendingSpace = false;
                    }
                    e.mValue += c;
                    return;
                default: break;
            }
            // Start tag. A quoted '=' is part of the value, never a separator.
            const bool equals = c == '=' && !s.inQuotes;
            // In a start tag the first white space ends the tag name; after that it either is
            // dropped around '=' or ends the attribute being collected.
            if (s.pendingSpace) {
                if (!s.inAttributes) {
                    s.inAttributes = true;  // the tag name has ended
                    s.inValue = false;
                    s.pendingSpace = false;
                } else if (s.inValue) {
                    // In "b= c" the space after '=' is dropped, so c is b's value.
                    if (mAttrValue.empty() && !s.valueQuoted) s.pendingSpace = false;  // space after '='
                    else complete();
                } else {
                    if (equals) s.pendingSpace = false;  // space before '='
                    else complete();                     // a name without a value
                }
            }
            if (!s.inAttributes) {
                e.mValue += c;
            } else if (equals) {
                s.inValue = true;
                s.valueQuoted = false;
            } else if (s.inValue) {
                mAttrValue += c;
                // Remembered for '>': an unquoted trailing '/' in a value marks a self-closing
                // tag.
                s.slashOutsideQuotes = c == '/' && !s.inQuotes;
                s.entities |= c == '&';
            } else {
                mAttrName += c;
                s.entities |= c == '&';
            }
        };

        // Whole attributes written name="value", after white space inside a start tag: the
        // loop would only collect them. Stops before anything else, leaving it to the loop.
        auto attributes = [&](const ByteRun& r) {
            if (s.inValue && mAttrValue.empty() && !s.valueQuoted) return false;  // "b= c": c is b's value
            const auto& stops = r.asciiOnly ? kAsciiStops : kLatin1Stops;
            const uint8_t* p = r.begin;
            const uint8_t* taken = p;
            for (;;) {
                const uint8_t* const spaces = p;
                while (p != r.end && !(stops[*p] & kStopNonSpace)) ++p;
                if (p == spaces && !s.pendingSpace) break;  // name="1"x: the x joins the value
                s.pendingSpace = true;
                taken = p;
                const uint8_t* const name = p;
                uint8_t seen = 0;
                p = ScanRun(p, r.end, stops, kStopPlainEq, seen);
                // Anything but name="value" stops the fast path at taken, which already includes
                // the white space, leaving the rest to the loop.
                if (p == name || p == r.end || *p != '=') break;
                const uint8_t* const nameEnd = p++;
                if (p == r.end || *p != '"') break;
                const uint8_t* const value = ++p;
                p = ScanRun(p, r.end, stops, kStopQuote, seen);
                if (p == r.end || *p != '"') break;
                const uint8_t* const valueEnd = p++;

                // The first attribute ends the tag name.
                if (!s.inAttributes) {
                    s.inAttributes = true;  // the tag name has ended
                    s.inValue = false;
                    s.pendingSpace = false;
                } else {
                    complete();  // the attribute before
                }
                AppendBytes(mAttrName, name, size_t(nameEnd - name));
                AppendBytes(mAttrValue, value, size_t(valueEnd - value));
                s.inValue = true;
                s.valueQuoted = true;
                s.slashOutsideQuotes = false;
                // seen covers both the name bytes and the value bytes.
                s.entities = (seen & kAmpersand) != 0;
                taken = p;
            }
            const size_t count = size_t(taken - r.begin);
            // Tells SkipByteRun how many line feeds were taken.
            SkipByteRun(count, int(std::count(r.begin, taken, '\n')));
            return count != 0;
        };

        // Takes the characters up to the next one that needs the loop's attention, when they
        // are plain bytes of the buffer.
        auto run = [&] {
            const ByteRun r = PeekByteRun();
            if (r.begin == r.end) return false;
            WString* target = nullptr;
            uint8_t stop;
            // Outside quotes, text and tag runs stop at every white space, so only quoted runs and
            // the kinds set below can contain line feeds.
            bool lineFeeds = s.inQuotes;
            bool words = false;  // text or an end tag: a pending space goes between words
            switch (e.mType) {
                case XMLElement::TYPE_NONE:
                    // A quote before any element is taken by the character loop.
                    if (s.inQuotes) return false;
                    stop = kStopNonSpace;  // white space before anything else is skipped
                    lineFeeds = true;
                    break;
                case XMLElement::TYPE_COMMENT:
                    target = &e.mInstruction;
                    stop = kStopTagEnd;
                    lineFeeds = true;
                    break;
                case XMLElement::TYPE_ELEMENT_TEXT:
                case XMLElement::TYPE_END:
                    target = &e.mValue;
                    stop = s.inQuotes ? kStopQuote : kStopPlain;
                    words = true;
                    break;
                case XMLElement::TYPE_START:
                    // After white space in a start tag only the attribute fast path applies.
                    if (s.pendingSpace) return !s.inQuotes && attributes(r);
                    if (!s.inAttributes) {
                        // A leading '/' or '?' decides the type.
                        if (e.mValue.empty() && !s.inQuotes && (*r.begin == '/' || *r.begin == '?')) return false;
                        target = &e.mValue;
                        stop = s.inQuotes ? kStopQuote : kStopPlain;
                    } else {
                        target = s.inValue ? &mAttrValue : &mAttrName;
                        stop = s.inQuotes ? kStopQuote : kStopPlainEq;
                    }
                    break;
                default: return false;
            }
            const auto& stops = r.asciiOnly ? kAsciiStops : kLatin1Stops;
            uint8_t seen = 0;
            const uint8_t* const p = ScanRun(r.begin, r.end, stops, stop, seen);
            const size_t count = size_t(p - r.begin);
            // Zero means the first byte needs the character loop.
            if (count == 0) return false;
            if (target) {
                // A pending space goes before this run's first word.
                if (words && s.pendingSpace) {
                    target->push_back(u' ');
                    s.pendingSpace = false;
                }
                AppendBytes(*target, r.begin, count);
                if (target == &mAttrValue) s.slashOutsideQuotes = !s.inQuotes && p[-1] == '/';
                if (target == &mAttrName || target == &mAttrValue) s.entities |= (seen & kAmpersand) != 0;
            }
            SkipByteRun(count, lineFeeds ? int(std::count(r.begin, p, '\n')) : 0);
            return true;
        };

        bool finished = false;
        WChar c;
        while (!finished) {
            if (run()) continue;
            // GetChar gives false at the end of input or on a decoding error.
            if (!GetChar(c)) {
                // A decoding error has its own text already; only a real end is unexpected.
                if (e.mType != XMLElement::TYPE_NONE && !HasFailed()) Fail(u"Unexpected End of File");
                // An end between elements returns false with no failure.
                return false;
            }
            if (e.mType == XMLElement::TYPE_COMMENT) {
                e.mInstruction += c;
                // A comment ends only at "-->"; a '>' after any other text stays part of it.
                if (c == '>' && EndsWith(e.mInstruction, u"-->")) {
                    e.mInstruction.resize(e.mInstruction.size() - 3);
                    finished = true;
                }
                continue;
            }
            if (e.mType == XMLElement::TYPE_INSTRUCTION) {
                // The name runs to the first white space, the rest goes to mInstruction: <?xml
                // version="1.0"?> gives "xml" and " version=\"1.0\"", quotes kept and "?>"
                // removed.
                WString& target = (!e.mInstruction.empty() || IsWideSpace(c)) ? e.mInstruction : e.mValue;
                target += c;
                if (c == '>' && EndsWith(target, u"?>")) {
                    target.resize(target.size() - 2);
                    finished = true;
                }
                continue;
            }
            if (c == '"') {
                s.inQuotes = !s.inQuotes;
                // Quotes are kept as characters only in text; in tags they are dropped and only
                // flip inQuotes.
                if (!s.inQuotes) s.valueQuoted = true;
                if (e.mType == XMLElement::TYPE_NONE || e.mType == XMLElement::TYPE_ELEMENT_TEXT) content(c);
                continue;
            }
            // Inside quotes every character, '<', '>', '/', '=' and white space included, is
            // content.
            if (s.inQuotes) {
                content(c);
                continue;
            }
            switch (c) {
                case '<':
                    if (e.mType == XMLElement::TYPE_ELEMENT_TEXT) {
                        // '<' ends the text and is pushed back, so the next call begins a tag with
                        // it.
                        PushBack(c);
                        finished = true;
                    } else if (e.mType == XMLElement::TYPE_NONE) {
                        e.mType = XMLElement::TYPE_START;
                    } else {
                        Fail(u"Unexpected '<'");
                        return false;
                    }
                    continue;
                case '>':
                    if (e.mType == XMLElement::TYPE_START) {
                        s.valueQuoted = false;
                        bool selfClosing = false;
                        // "<a />" reaches here with the '/' collected as an attribute name.
                        if (mAttrName == u"/") {
                            selfClosing = true;
                        } else if (!mAttrName.empty()) {
                            // <a b=x/> closes the tag; a '/' inside quotes is the value's own.
                            if (s.slashOutsideQuotes && EndsWith(mAttrValue, u"/")) {
                                mAttrValue.pop_back();
                                selfClosing = true;
                            }
                            StoreAttribute(e, mAttrName, mAttrValue, s.entities);
                            mAttrName.clear();
                            mAttrValue.clear();
                        } else if (EndsWith(e.mValue, u"/")) {
                            e.mValue.pop_back();
                            selfClosing = true;
                        }
                        if (selfClosing) {
                            // "<a/>" yields start "a" now and end "a" at the next call; a name
                            // ReadsBackAsItself rejects has its end tag pushed back as text and
                            // read again.
                            if (ReadsBackAsItself(e.mValue)) mPendingEnd = true;
                            else PushBackText(u"</" + e.mValue + u">");
                            mAttrName.clear();
                        }
                        // Opening b inside a makes mPath "a/b".
                        if (!mPath.empty()) mPath += u'/';
                        mPath += e.mValue;
                        mOpenLength = mPath.size();
                        finished = true;
                    } else if (e.mType == XMLElement::TYPE_END) {
                        const size_t slash = mPath.rfind(u'/');
                        // An end tag with nothing open.
                        if (slash == WString::npos && mPath.empty()) {
                            Fail(u"Unexpected End");
                            return false;
                        }
                        WStringView open = slash == WString::npos ? WStringView(mPath) : WStringView(mPath).substr(slash + 1);
                        if (open != e.mValue) {
                            Fail(u"End '" + e.mValue + u"' Doesn't Match Start '" + WString(open) + u"'");
                            return false;
                        }
                        // mPath keeps the closed name until the next call shortens it to
                        // mOpenLength.
                        mOpenLength = slash == WString::npos ? 0 : slash;
                        finished = true;
                    } else {
                        Fail(u"Unexpected '>'");
                        return false;
                    }
                    continue;
                case '/':
                    // "</" turns the start into an end tag; a '/' anywhere later is content.
                    if (e.mType == XMLElement::TYPE_START && e.mValue.empty()) e.mType = XMLElement::TYPE_END;
                    else content(c);
                    continue;
                case '?':
                    if (e.mType == XMLElement::TYPE_START && e.mValue.empty()) e.mType = XMLElement::TYPE_INSTRUCTION;
                    else content(c);
                    continue;
                default: break;
            }
            if (IsXmlSpace(c)) {
                // White space before any character of the element is never pending.
                if (!e.mValue.empty()) s.pendingSpace = true;
                if (e.mType == XMLElement::TYPE_START && e.mValue == u"!--") e.mType = XMLElement::TYPE_COMMENT;
                continue;
            }
            // Control characters other than the four XML spaces fail the parse.
            if (c < 32) {
                Fail(u"Illegal Character");
                return false;
            }
            content(c);
        }

        if (!mAttrName.empty()) complete();
        // Entities in names and text are decoded once the element is complete; attributes were
        // decoded when stored.
        if (e.mValue.find(u'&') != WString::npos) e.mValue = DecodeXMLEntities(e.mValue);
        // Comments are never returned: the loop goes on to the next element.
        if (e.mType == XMLElement::TYPE_COMMENT) continue;
        return true;
    }
}
