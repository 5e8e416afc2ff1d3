/*
 * ReadLines streams decoded characters, drops carriage returns and comment lines, and tracks
 * quoting so that a ';' inside quotes does not end a command. It hands each finished command to
 * HandleLine. HandleLine tokenizes the command into a ListDataElement and passes it to the derived
 * HandleCommand. TokenizeAt recurses once per '(' up to kMaxListDepth. The DataTo* helpers turn
 * one parameter into text, a list or a vector, replacing names with their definitions from
 * mDefineMap. Keys in that map are folded by WStringToUpperOrLower on both store and lookup, so
 * "Foo" and "FOO" name the same definition.
 */
#include "data/DescParser.h"

#include "core/StringUtil.h"

namespace {
// Lists nest at most this deep, so that building, copying and freeing them cannot exhaust
// the stack on a hostile file.
constexpr int kMaxListDepth = 256;

bool IsListSeparator(WChar c) { return c == ' ' || c == '\t' || c == '\n' || c == ','; }
}  // namespace

DescParser::DescParser() = default;
DescParser::~DescParser() = default;

const DataElement* DescParser::GetDefine(const WString& name) const {
    auto it = mDefineMap.find(WStringToUpperOrLower(name));
    return it == mDefineMap.end() ? nullptr : it->second.get();
}

void DescParser::SetDefine(const WString& name, std::unique_ptr<DataElement> value) {
    mDefineMap[WStringToUpperOrLower(name)] = std::move(value);
}

bool DescParser::ReadLines(const std::string& path) {
    if (!OpenFile(path)) return false;
    mCurrentLine.clear();
    bool lineStart = true, comment = false, singleQuoted = false, doubleQuoted = false;

    auto next = [&](WChar& c) {
        while (GetChar(c))
            if (c != '\r') return true;  // carriage returns vanish everywhere
        return false;
    };
    // The line is swapped out so that mCurrentLine is empty and ready for the next command before
    // HandleLine runs. An empty command succeeds without being handled.
    auto finishCommand = [&] {
        if (mCurrentLine.empty()) return true;
        WString line;
        line.swap(mCurrentLine);
        return HandleLine(line);
    };

    WChar c;
    while (next(c)) {
        // A comment lasts until the end of its line. A comment can only begin at the start of a
        // line, so a '#' after other text stays part of the command.
        if (comment) {
            if (c == '\n') {
                comment = false;
                lineStart = true;
            }
            continue;
        }
        if (lineStart) {
            if (c == ' ' || c == '\t' || c == '\n') continue;
            lineStart = false;
            if (c == '#') {
                comment = true;
                continue;
            }
        }
        const bool quoted = singleQuoted || doubleQuoted;
        // The escape is kept together with its backslash, so an escaped quote does not toggle the
        // quoting here. TokenizeAt resolves the escape later.
        if (c == '\\' && quoted) {
            // The escaped character stays with its backslash; the tokens resolve it.
            mCurrentLine += c;
            if (next(c)) mCurrentLine += c;
            continue;
        }
        if (c == '\'' && !doubleQuoted) {
            singleQuoted = !singleQuoted;
        } else if (c == '"' && !singleQuoted) {
            doubleQuoted = !doubleQuoted;
        } else if (c == ';' && !quoted && (mCmdSep & CMDSEP_SEMICOLON)) {
            if (!finishCommand()) return false;
            continue;
        } else if (c == '\n') {
            lineStart = true;
        }
        mCurrentLine += c;
    }
    // A character the decoder refused ends the file there: the rest is not read as commands.
    if (HasFailed()) return false;
    // The last command needs no closing ';'.
    return finishCommand();
}

bool DescParser::HandleLine(const WString& line) {
    ListDataElement elements;
    size_t pos = 0;
    if (!Tokenize(line, elements, false, pos)) return false;
    if (elements.mElementVector.empty()) return true;
    // A command must start with a plain token, which is its name. A list there fails.
    if (elements.mElementVector[0]->mIsList) {
        Fail(u"Missing Command");
        return false;
    }
    return HandleCommand(elements);
}

bool DescParser::Tokenize(const WString& text, ListDataElement& out, bool nested, size_t& pos) {
    // A top-level call starts at depth 0 and a nested call at depth 1, so kMaxListDepth bounds the
    // recursion either way.
    return TokenizeAt(text, out, nested, pos, nested ? 1 : 0);
}

bool DescParser::TokenizeAt(const WString& text, ListDataElement& out, bool nested, size_t& pos, int depth) {
    SingleDataElement* token = nullptr;
    bool singleQuoted = false, doubleQuoted = false;
    // A token is created at its first character. Its pointer stays valid while the vector grows,
    // because the vector holds unique_ptrs.
    auto append = [&](WChar c) {
        if (!token) {
            auto made = std::make_unique<SingleDataElement>();
            token = made.get();
            out.mElementVector.push_back(std::move(made));
        }
        token->mString += c;
    };

    while (pos < text.size()) {
        const WChar c = text[pos++];
        // A backslash makes the next character literal, both inside and outside quotes.
        if (c == '\\') {
            // The next character is literal; a backslash at the very end has none and is dropped.
            if (pos < text.size()) append(text[pos++]);
            continue;
        }
        // The quote character is kept inside the token, so that IsImmediate and Unquote can later
        // recognise quoted text.
        if (c == '\'' && !doubleQuoted) {
            singleQuoted = !singleQuoted;
            append(c);
            continue;
        }
        if (c == '"' && !singleQuoted) {
            doubleQuoted = !doubleQuoted;
            append(c);
            continue;
        }
        if (singleQuoted || doubleQuoted) {
            append(c);
            continue;
        }
        // Separators end the current token. Quoted separators never reach this point, because the
        // quoted check comes first.
        if (IsListSeparator(c)) {
            token = nullptr;
            continue;
        }
        if (c == '(') {
            // A '(' that directly follows a token, as in "a(b)", is an error.
            if (token) {
                Fail(u"Unexpected List Start");
                return false;
            }
            if (depth >= kMaxListDepth) {
                Fail(u"Lists Nested Too Deeply");
                return false;
            }
            auto list = std::make_unique<ListDataElement>();
            // The nested call advances pos past the matching ')'.
            if (!TokenizeAt(text, *list, true, pos, depth + 1)) return false;
            out.mElementVector.push_back(std::move(list));
            continue;
        }
        if (c == ')') {
            // In a nested call, ')' ends the list. At top level there is nothing to close, so it
            // fails.
            if (nested) return true;
            Fail(u"Unexpected List End");
            return false;
        }
        append(c);
    }
    if (singleQuoted) {
        Fail(u"Unterminated Single Quotes");
        return false;
    }
    if (doubleQuoted) {
        Fail(u"Unterminated Double Quotes");
        return false;
    }
    if (nested) {
        Fail(u"Unterminated List");
        return false;
    }
    return true;
}

// Numbers, signed values and quoted literals are immediates and are never looked up as
// definitions. For example, "-5" and "'x'" are immediates, while "abc" is a name.
bool DescParser::IsImmediate(const WString& token) {
    if (token.empty()) return false;
    const WChar c = token[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '\'' || c == '"';
}

// Each lone quote character is dropped and a doubled one becomes one quote. For example, 'it''s'
// gives it's.
WString DescParser::Unquote(const WString& token) {
    if (token.empty() || (token[0] != '\'' && token[0] != '"')) return token;
    const WChar quote = token[0];
    WString out;
    for (size_t i = 0; i < token.size(); ++i) {
        if (token[i] != quote) {
            out += token[i];
        } else if (i + 1 < token.size() && token[i + 1] == quote) {
            out += quote;  // a doubled quote stands for one
            ++i;
        }
    }
    return out;
}

// Lists are written with a ", " separator, for example "(a, (b, c))".
WString DescParser::DataToString(const DataElement* element) {
    if (!element) return WString();
    if (!element->mIsList) return static_cast<const SingleDataElement*>(element)->mString;
    const auto* list = static_cast<const ListDataElement*>(element);
    WString out = u"(";
    for (size_t i = 0; i < list->mElementVector.size(); ++i) {
        if (i) out += u", ";
        out += DataToString(list->mElementVector[i].get());
    }
    return out + u")";
}

// A name with no definition is taken as its own text without failing. A name whose definition is a
// list returns false.
bool DescParser::DataToStringArg(const DataElement* element, WString& out) {
    if (!element || element->mIsList) return false;
    WString text = static_cast<const SingleDataElement*>(element)->mString;
    if (!IsImmediate(text)) {
        if (const DataElement* def = GetDefine(text)) {
            if (def->mIsList) return false;
            text = static_cast<const SingleDataElement*>(def)->mString;
        }
    }
    out = Unquote(text);
    return true;
}

// A list is dereferenced directly. A token must name a list definition: an immediate fails
// silently, and an undefined name reports a failure.
bool DescParser::DataToList(const DataElement* element, ListDataElement& out) {
    if (!element) return false;
    const DataElement* source = element;
    if (!element->mIsList) {
        const WString& name = static_cast<const SingleDataElement*>(element)->mString;
        if (IsImmediate(name)) return false;
        source = GetDefine(name);
        if (!source) {
            Fail(u"Unable to Dereference \"" + name + u"\"");
            return false;
        }
        if (!source->mIsList) return false;
    }
    out.mElementVector.clear();
    return Dereference(*static_cast<const ListDataElement*>(source), out);
}

bool DescParser::DataToStringVector(const DataElement* element, std::vector<WString>& out) {
    ListDataElement list;
    if (!DataToList(element, list)) return false;
    out.clear();
    for (const auto& e : list.mElementVector) {
        // A nested list inside the vector's source makes the whole conversion fail.
        if (e->mIsList) return false;
        out.push_back(static_cast<const SingleDataElement*>(e.get())->mString);
    }
    return true;
}

bool DescParser::DataToIntVector(const DataElement* element, std::vector<int>& out) {
    std::vector<WString> texts;
    if (!DataToStringVector(element, texts)) return false;
    out.clear();
    for (const WString& t : texts) {
        int v = 0;
        if (!StringToInt(t, v)) return false;
        out.push_back(v);
    }
    return true;
}

// Copies the list recursively. Quoted tokens are unquoted, immediates are duplicated, and names
// are replaced by a copy of their definition, which is not itself dereferenced. Empty tokens are
// skipped, and an unknown name fails the whole copy.
bool DescParser::Dereference(const ListDataElement& list, ListDataElement& out) {
    for (const auto& e : list.mElementVector) {
        if (e->mIsList) {
            auto nested = std::make_unique<ListDataElement>();
            if (!Dereference(static_cast<const ListDataElement&>(*e), *nested)) return false;
            out.mElementVector.push_back(std::move(nested));
            continue;
        }
        const WString& text = static_cast<const SingleDataElement&>(*e).mString;
        if (text.empty()) continue;
        if (text[0] == '\'' || text[0] == '"') {
            out.mElementVector.push_back(std::make_unique<SingleDataElement>(Unquote(text)));
        } else if (IsImmediate(text)) {
            out.mElementVector.push_back(e->Duplicate());
        } else if (const DataElement* def = GetDefine(text)) {
            out.mElementVector.push_back(def->Duplicate());
        } else {
            Fail(u"Unable to Dereference \"" + text + u"\"");
            return false;
        }
    }
    return true;
}
