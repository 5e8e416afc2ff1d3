/*
 * Reads an HLSL text's global constant declarations into a table of named, zero-filled byte
 * buffers that callers can look up, overwrite, zero and read. ParseDeclarations strips comments,
 * splits the text into top-level statements at semicolons outside braces, tokenizes each statement
 * and sizes it through TypeSize; the constructor then takes the resulting entries. A handle is the
 * address of an entry in the table's vector, which is not resized after construction, so it means
 * nothing to another table.
 */
#include "render/ShaderConstantTable.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_set>

namespace {

// Bytes of one value of an HLSL type; 0 for types that hold no constant data here.
uint32_t TypeSize(std::string_view type) {
    struct Entry {
        std::string_view base;
        uint32_t size;
    };
    static const Entry bases[] = {{"float", 4}, {"half", 4}, {"int", 4}, {"uint", 4}, {"bool", 4}, {"double", 8}};
    for (const Entry& e : bases) {
        // Only the first base the type starts with is tried: "float3x2" gives 4 * 3 * 2 = 24 bytes
        // and "int2" gives 8, while a suffix such as "float5" returns 0 at once, without trying
        // the later bases.
        if (type.substr(0, e.base.size()) != e.base) continue;
        std::string_view rest = type.substr(e.base.size());
        if (rest.empty()) return e.size;
        if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '4') return e.size * uint32_t(rest[0] - '0');
        if (rest.size() == 3 && rest[1] == 'x' && rest[0] >= '1' && rest[0] <= '4' && rest[2] >= '1' && rest[2] <= '4')
            return e.size * uint32_t(rest[0] - '0') * uint32_t(rest[2] - '0');
        return 0;
    }
    // A bare "matrix" is sized as 4 x 4 four-byte values.
    if (type == "matrix") return 64;
    return 0;
}

std::string StripComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A line comment is skipped up to its newline, and the loop's increment then passes that
        // newline, so exactly one '\n' is written in its place.
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> Tokens(std::string_view statement) {
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    };
    for (char c : statement) {
        // Letters, digits and underscores build one word, and any other non-space character
        // becomes a one-character token, so "tint[2]" gives tint, [, 2 and ].
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            cur += c;
        } else {
            flush();
            if (!std::isspace(static_cast<unsigned char>(c))) out.emplace_back(1, c);
        }
    }
    flush();
    return out;
}

}  // namespace

std::vector<ShaderConstantTable::Constant> ShaderConstantTable::ParseDeclarations(std::string_view hlsl) {
    std::string text = StripComments(hlsl);
    std::vector<Constant> out;
    std::unordered_set<std::string> names;  // the first declaration of a name wins
    int depth = 0;
    std::string statement;
    for (char c : text) {
        // Text inside braces (function bodies, struct or cbuffer members) is never parsed. A brace
        // also drops the statement collected so far, so a function header or struct name before
        // "{" never reaches the ';' test.
        if (c == '{') {
            ++depth;
            statement.clear();
            continue;
        }
        if (c == '}') {
            // Clamped so a stray '}' cannot leave the depth negative and hide the rest of the
            // text.
            depth = std::max(depth - 1, 0);
            statement.clear();
            continue;
        }
        if (depth > 0) continue;
        if (c != ';') {
            statement += c;
            continue;
        }
        std::vector<std::string> t = Tokens(statement);
        statement.clear();
        size_t i = 0;
        bool skip = false;
        // Leading storage words are skipped, and "static" anywhere among them marks the statement
        // as no constant.
        while (i < t.size() && (t[i] == "uniform" || t[i] == "const" || t[i] == "extern" || t[i] == "shared" ||
                                t[i] == "static")) {
            skip |= t[i] == "static";
            ++i;
        }
        // A "(" right after the name makes a function declaration.
        if (skip || i + 1 >= t.size() || (i + 2 < t.size() && t[i + 2] == "(")) continue;
        uint32_t size = TypeSize(t[i]);
        const std::string& name = t[i + 1];
        if (size == 0 || name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) continue;
        uint32_t count = 1;
        // Example: "uniform float4 tint[2] : register(c0);" gives i = 1, size 16, the name "tint"
        // and "2" between the brackets, so the entry is 32 bytes. A count that is not a number
        // from 1 to 1024 drops the declaration; tokens after the brackets or the name are ignored.
        if (i + 4 < t.size() && t[i + 2] == "[" && t[i + 4] == "]") {
            unsigned long n = std::strtoul(t[i + 3].c_str(), nullptr, 10);
            if (n == 0 || n > 1024) continue;
            count = uint32_t(n);
        }
        // A repeated name keeps the earlier entry, even when the later declaration has another
        // type or size.
        if (names.insert(name).second) out.push_back(Constant{name, size * count, std::vector<uint8_t>(size * count, 0)});
    }
    return out;
}

ShaderConstantTable::ShaderConstantTable(std::vector<Constant> constants) : mConstants(std::move(constants)) {}

ShaderConstantTable::Handle ShaderConstantTable::GetConstantByName(std::string_view name) const {
    for (const Constant& c : mConstants)
        if (c.name == name) return &c;
    return nullptr;
}

bool ShaderConstantTable::SetValue(Handle handle, const void* data, uint32_t size) {
    for (Constant& c : mConstants) {
        // Handles are matched by address. A shorter write changes only the leading bytes, and null
        // data or a zero size changes nothing but still returns true.
        if (&c != handle) continue;
        if (data && size) std::memcpy(c.value.data(), data, std::min(size, c.size));
        return true;
    }
    return false;
}

void ShaderConstantTable::SetDefaults() {
    for (Constant& c : mConstants) std::fill(c.value.begin(), c.value.end(), uint8_t(0));
}

float ShaderConstantTable::GetFloat(std::string_view name) const {
    Handle c = GetConstantByName(name);
    float v = 0;
    // The leading 4 bytes are read as a float, whatever the declared type.
    if (c && c->size >= 4) std::memcpy(&v, c->value.data(), 4);
    return v;
}
