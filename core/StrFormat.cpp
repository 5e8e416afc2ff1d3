/*
 * A printf-style formatter over typed FormatArg values, shared by narrow and UTF-16 output through
 * one template. Format scans the format and copies literal text. For each conversion it parses
 * flags, width, precision and length into a Spec, then hands the next argument to the matching Put
 * function, which writes through a Writer that never grows past kMaxFormattedLength. A conversion
 * with no argument left gets an empty string or zero instead of reading past the span.
 */
#include "core/StrFormat.h"

#include <cstdio>
#include <cstring>

#include "platform/DebugOutput.h"
#include "core/StringUtil.h"

// Integers keep their value, with unsigned ones reinterpreted as signed; doubles are truncated
// toward zero and pointers give their address. Any other kind gives 0.
int64_t FormatArg::AsInt() const {
    switch (mKind) {
    case Kind::Int: return mInt;
    case Kind::UInt: return static_cast<int64_t>(mUInt);
    case Kind::Double: return static_cast<int64_t>(mDouble);
    case Kind::Pointer: return static_cast<int64_t>(reinterpret_cast<uintptr_t>(mPointer));
    default: return 0;
    }
}

// Pointers and text give 0.0, so %f given a string prints 0.000000.
double FormatArg::AsDouble() const {
    switch (mKind) {
    case Kind::Int: return static_cast<double>(mInt);
    case Kind::UInt: return static_cast<double>(mUInt);
    case Kind::Double: return mDouble;
    default: return 0.0;
    }
}

namespace {

// One parsed conversion; a precision of -1 means none was given.
struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    int width = 0;
    int precision = -1;
    int bits = 32;  // integer width: h 16, hh 8, default and l 32, ll and I64 64
    char conv = 0;
};

// Collects the output; every write is clipped so the result never exceeds kMaxFormattedLength
// characters, and the excess is dropped without notice.
template <class Ch>
class Writer {
public:
    explicit Writer(size_t hint) { mOut.reserve(hint); }
    void Put(Ch c) {
        if (mOut.size() < kMaxFormattedLength) mOut.push_back(c);
    }
    void Fill(Ch c, int n) {
        if (n <= 0) return;
        size_t room = kMaxFormattedLength - mOut.size();
        mOut.append(std::min<size_t>(room, static_cast<size_t>(n)), c);
    }
    template <class Src>
    void Append(const Src* s, size_t n) {
        size_t room = kMaxFormattedLength - mOut.size();
        if (n > room) n = room;
        if constexpr (std::is_same_v<Src, Ch>) {
            mOut.append(s, n);
        } else {
            // Narrow bytes widen through unsigned char, so byte 0xE9 becomes the code unit 0x00E9
            // rather than a negative value.
            for (size_t i = 0; i < n; ++i) mOut.push_back(static_cast<Ch>(static_cast<unsigned char>(s[i])));
        }
    }
    std::basic_string<Ch> Take() { return std::move(mOut); }

private:
    std::basic_string<Ch> mOut;
};

// Pads a finished field of `len` characters to the conversion's width.
template <class Ch, class Body>
void PutField(Writer<Ch>& w, const Spec& spec, size_t len, Body body) {
    // A field already wider than the width gives a negative pad, which Fill ignores, so nothing is
    // cut.
    int pad = spec.width - static_cast<int>(len);
    if (!spec.left) w.Fill(Ch(' '), pad);
    body();
    if (spec.left) w.Fill(Ch(' '), pad);
}

constexpr char kLowerHex[] = "0123456789abcdef";
constexpr char kUpperHex[] = "0123456789ABCDEF";

// "00" to "99": decimal digits go two per division.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of m, written backwards ending at `end`; returns the first. Zero has none.
// Divisions by the constant 100 become multiplications, and values that fit 32 bits divide in
// 32 bits.
const char* DecimalDigits(uint64_t m, char* end) {
    char* p = end;
    // 64-bit divisions run only while the value still exceeds 32 bits.
    while (m > 0xFFFFFFFFu) {
        unsigned pair = unsigned(m % 100);
        m /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * pair, 2);
    }
    uint32_t v = uint32_t(m);
    // Takes two digits per step from the right: 12345 emits 45, then 23, and leaves 1 for the
    // single-digit case below.
    while (v >= 100) {
        unsigned pair = v % 100;
        v /= 100;
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * pair, 2);
    }
    if (v >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * v, 2);
    } else if (v > 0) {
        *--p = char('0' + v);
    }
    return p;
}

// Hexadecimal (4 bits a digit) and octal (3) by shifts.
const char* PowerOfTwoDigits(uint64_t m, int bits, const char* set, char* end) {
    char* p = end;
    // For 4 bits the mask is 15, so 255 gives "ff" in two steps.
    const uint64_t mask = (uint64_t(1) << bits) - 1;
    for (; m != 0; m >>= bits) *--p = set[m & mask];
    return p;
}

template <class Ch>
void PutInteger(Writer<Ch>& w, const Spec& spec, const FormatArg& arg) {
    bool isSigned = spec.conv == 'd' || spec.conv == 'i';
    uint64_t magnitude;
    bool negative = false;
    int64_t raw = arg.AsInt();
    if (isSigned) {
        // Signed values are first cut to the length modifier's size, so %hd of 70000 prints 4464.
        int64_t v = spec.bits == 64 ? raw : spec.bits == 16 ? int16_t(raw) : spec.bits == 8 ? int8_t(raw) : int32_t(raw);
        negative = v < 0;
        // Negating in unsigned arithmetic keeps even the most negative 64-bit value representable.
        magnitude = negative ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    } else {
        uint64_t v = uint64_t(raw);
        magnitude = spec.bits == 64 ? v : spec.bits == 16 ? uint16_t(v) : spec.bits == 8 ? uint8_t(v) : uint32_t(v);
    }

    char digits[32];
    char* const end = digits + sizeof digits;
    unsigned base = spec.conv == 'x' || spec.conv == 'X' ? 16 : spec.conv == 'o' ? 8 : 10;
    const char* first = base == 10 ? DecimalDigits(magnitude, end)
                        : base == 16 ? PowerOfTwoDigits(magnitude, 4, spec.conv == 'X' ? kUpperHex : kLowerHex, end)
                                     : PowerOfTwoDigits(magnitude, 3, kLowerHex, end);
    int n = int(end - first);
    // The default precision of 1 makes zero print as "0"; an explicit precision of 0 prints no
    // digits for zero.
    int precision = spec.precision < 0 ? 1 : spec.precision;
    int zeros = precision > n ? precision - n : 0;

    char prefix[2];
    int prefixLen = 0;
    if (isSigned) {
        if (negative) prefix[prefixLen++] = '-';
        else if (spec.plus) prefix[prefixLen++] = '+';
        else if (spec.space) prefix[prefixLen++] = ' ';
    } else if (spec.alt && magnitude != 0) {
        // The alternate form adds 0x or 0X only to nonzero hex, and adds a leading 0 to octal only
        // when no precision zeros already begin it.
        if (base == 16) { prefix[0] = '0'; prefix[1] = spec.conv; prefixLen = 2; }
        else if (base == 8 && zeros == 0) { prefix[0] = '0'; prefixLen = 1; }
    }
    int len = prefixLen + zeros + n;
    // The 0 flag counts only without - and without a precision; the zeros go after the sign, so
    // %05d of -42 gives -0042.
    if (spec.zero && !spec.left && spec.precision < 0 && spec.width > len) {
        zeros += spec.width - len;
        len = spec.width;
    }
    PutField(w, spec, size_t(len), [&] {
        w.Append(prefix, size_t(prefixLen));
        w.Fill(Ch('0'), zeros);
        w.Append(first, size_t(n));
    });
}

template <class Ch>
void PutDouble(Writer<Ch>& w, const Spec& spec, const FormatArg& arg) {
    // Rebuilds a printf format from the flags with * width and .* precision, so snprintf does the
    // float conversion and its own padding.
    char format[32];
    int f = 0;
    format[f++] = '%';
    if (spec.left) format[f++] = '-';
    if (spec.plus) format[f++] = '+';
    if (spec.space) format[f++] = ' ';
    if (spec.alt) format[f++] = '#';
    if (spec.zero) format[f++] = '0';
    format[f++] = '*';
    format[f++] = '.';
    format[f++] = '*';
    format[f++] = spec.conv;
    format[f] = 0;
    // The default precision is 6, as in printf.
    int precision = spec.precision < 0 ? 6 : spec.precision;
    char local[128];
    double value = arg.AsDouble();
    int n = std::snprintf(local, sizeof local, format, spec.width, precision, value);
    if (n < 0) return;
    // Results up to 127 characters use the stack buffer; longer ones are formatted again into a
    // heap string of the size snprintf reported.
    if (size_t(n) < sizeof local) {
        w.Append(local, size_t(n));
        return;
    }
    std::string big(size_t(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, spec.width, precision, value);
    w.Append(big.data(), size_t(n));
}

// Strings: `wideArg` says whether the conversion asks for wide text (%s in a wide format,
// %S in a narrow one). Either kind of argument is converted to the output's kind.
template <class Ch>
void PutString(Writer<Ch>& w, const Spec& spec, const FormatArg& arg) {
    // A null text prints (null), cut by the precision, so %.3s gives (nu.
    if (arg.IsNullString()) {
        static const char kNull[] = "(null)";
        size_t len = spec.precision >= 0 ? std::min<size_t>(6, size_t(spec.precision)) : 6;
        PutField(w, spec, len, [&] { w.Append(kNull, len); });
        return;
    }
    if (arg.kind() == FormatArg::Kind::Narrow) {
        std::string_view s = arg.AsNarrow();
        // The precision counts code units of the argument's own kind.
        if (spec.precision >= 0 && s.size() > size_t(spec.precision)) s = s.substr(0, size_t(spec.precision));
        PutField(w, spec, s.size(), [&] { w.Append(s.data(), s.size()); });
        return;
    }
    if (arg.kind() == FormatArg::Kind::Wide) {
        WStringView s = arg.AsWide();
        if (spec.precision >= 0 && s.size() > size_t(spec.precision)) s = s.substr(0, size_t(spec.precision));
        if constexpr (std::is_same_v<Ch, char16_t>) {
            PutField(w, spec, s.size(), [&] { w.Append(s.data(), s.size()); });
        } else {
            // Wide text in narrow output is converted first, so width padding is measured on the
            // converted bytes.
            std::string narrow = WStringToString(WString(s));
            PutField(w, spec, narrow.size(), [&] { w.Append(narrow.data(), narrow.size()); });
        }
        return;
    }
    // A number where text was asked for: format it as a decimal.
    Spec number = spec;
    // A number given for %s prints as a 64-bit decimal, and a double goes through %g, so 2.5
    // prints as 2.5.
    number.conv = arg.kind() == FormatArg::Kind::UInt ? 'u' : 'd';
    number.bits = 64;
    number.precision = -1;
    if (arg.kind() == FormatArg::Kind::Double) {
        number.conv = 'g';
        PutDouble(w, number, arg);
    } else {
        PutInteger(w, number, arg);
    }
}

template <class Ch>
void PutChar(Writer<Ch>& w, const Spec& spec, const FormatArg& arg) {
    // Only the low 16 bits are used.
    uint32_t code = uint32_t(arg.AsInt()) & 0xFFFF;
    if constexpr (std::is_same_v<Ch, char>) {
        // A character that narrowing cannot represent produces nothing, like a failed narrowing.
        if (code > 255) {
            // An empty field is still padded, so %3c of 300 in narrow output writes three spaces.
            PutField(w, spec, 0, [] {});
            return;
        }
    }
    PutField(w, spec, 1, [&] { w.Put(Ch(code)); });
}

template <class Ch>
void PutPointer(Writer<Ch>& w, const Spec& spec, const FormatArg& arg) {
    uintptr_t v = reinterpret_cast<uintptr_t>(arg.AsPointer());
    // A non-pointer argument prints its integer value instead.
    if (arg.kind() != FormatArg::Kind::Pointer) v = uintptr_t(arg.AsInt());
    // Always two uppercase hex digits per pointer byte with no prefix; with 8-byte pointers 0x1A
    // prints as 000000000000001A.
    constexpr int kDigits = int(sizeof(void*) * 2);
    char digits[kDigits];
    for (int i = kDigits - 1; i >= 0; --i, v >>= 4) digits[i] = "0123456789ABCDEF"[v & 15];
    PutField(w, spec, size_t(kDigits), [&] { w.Append(digits, size_t(kDigits)); });
}

template <class Ch>
std::basic_string<Ch> Format(std::basic_string_view<Ch> fmt, std::span<const FormatArg> args) {
    Writer<Ch> w(fmt.size() + 16);
    size_t next = 0;
    auto take = [&]() -> const FormatArg* { return next < args.size() ? &args[next++] : nullptr; };
    // Stands in for a missing argument: it gives an empty string for %s and 0 for numeric
    // conversions, since AsInt and AsDouble of text give 0.
    static const FormatArg kMissing(static_cast<const char*>(""));

    size_t i = 0;
    const size_t n = fmt.size();
    while (i < n) {
        size_t start = i;
        while (i < n && fmt[i] != Ch('%')) ++i;
        if (i > start) w.Append(fmt.data() + start, i - start);
        if (i >= n) break;
        ++i;  // '%'
        // A lone % at the end of the format is dropped.
        if (i >= n) break;
        if (fmt[i] == Ch('%')) {
            w.Put(Ch('%'));
            ++i;
            continue;
        }
        Spec spec;
        for (; i < n; ++i) {
            Ch c = fmt[i];
            if (c == Ch('-')) spec.left = true;
            else if (c == Ch('+')) spec.plus = true;
            else if (c == Ch(' ')) spec.space = true;
            else if (c == Ch('#')) spec.alt = true;
            else if (c == Ch('0')) spec.zero = true;
            else break;
        }
        // Reads a width or precision either from digits or from a * that takes the next argument
        // (0 when none is left). Digits stop accumulating once the value reaches 100000, so long
        // digit runs cannot overflow.
        auto readNumber = [&](int& out) {
            if (i < n && fmt[i] == Ch('*')) {
                const FormatArg* a = take();
                out = a ? int(a->AsInt()) : 0;
                ++i;
                return;
            }
            int v = 0;
            while (i < n && fmt[i] >= Ch('0') && fmt[i] <= Ch('9')) {
                if (v < 100000) v = v * 10 + int(fmt[i] - Ch('0'));
                ++i;
            }
            out = v;
        };
        readNumber(spec.width);
        // A negative * width means left alignment, as in printf.
        if (spec.width < 0) {
            spec.left = true;
            spec.width = -spec.width;
        }
        if (i < n && fmt[i] == Ch('.')) {
            ++i;
            readNumber(spec.precision);
            // A negative * precision counts as none given.
            if (spec.precision < 0) spec.precision = -1;
        }
        int forceWidth = 0;  // -1 narrow (h), +1 wide (l, w) for strings and characters
        while (i < n) {
            Ch c = fmt[i];
            if (c == Ch('h')) { spec.bits = spec.bits == 16 ? 8 : 16; forceWidth = -1; ++i; }
            else if (c == Ch('l')) { spec.bits = spec.bits == 33 ? 64 : 33; forceWidth = 1; ++i; }
            else if (c == Ch('w')) { forceWidth = 1; ++i; }
            else if (c == Ch('L') || c == Ch('q') || c == Ch('j')) { spec.bits = 64; ++i; }
            else if (c == Ch('z') || c == Ch('t')) { spec.bits = 64; ++i; }
            else if (c == Ch('I')) {
                ++i;
                if (i + 1 < n && fmt[i] == Ch('6') && fmt[i + 1] == Ch('4')) { spec.bits = 64; i += 2; }
                else if (i + 1 < n && fmt[i] == Ch('3') && fmt[i + 1] == Ch('2')) { spec.bits = 32; i += 2; }
                else spec.bits = 64;
            } else break;
        }
        if (spec.bits == 33) spec.bits = 32;  // a single l is 32-bit: data formats assume 32-bit long
        // A format ending inside a conversion writes nothing for it.
        if (i >= n) break;
        Ch conv = fmt[i++];
        // Wide characters above 127 become conversion 0 and fall to the default branch.
        spec.conv = conv < 128 ? char(conv) : 0;
        (void)forceWidth;  // typed arguments carry their own width
        const FormatArg* arg = nullptr;
        switch (spec.conv) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
            arg = take();
            PutInteger(w, spec, arg ? *arg : kMissing);
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            arg = take();
            PutDouble(w, spec, arg ? *arg : kMissing);
            break;
        case 's': case 'S':
            arg = take();
            PutString(w, spec, arg ? *arg : kMissing);
            break;
        case 'c': case 'C':
            arg = take();
            PutChar(w, spec, arg ? *arg : FormatArg(0));
            break;
        case 'p':
            arg = take();
            PutPointer(w, spec, arg ? *arg : FormatArg(0));
            break;
        case 'n':
            // %n still consumes an argument, so later conversions keep their positions.
            take();  // never writes through an argument
            break;
        // Only the % and the conversion character are echoed; flags, width and modifiers read
        // before it are lost, so %5k gives %k.
        default:
            // Unknown conversion: keep it as written.
            w.Put(Ch('%'));
            w.Put(conv);
            break;
        }
    }
    return w.Take();
}

}  // namespace

// Both entry points instantiate the same Format template and differ only in the output character
// type.
WString FormatStringV(WStringView format, std::span<const FormatArg> args) {
    return Format<char16_t>(format, args);
}

std::string FormatStringAV(std::string_view format, std::span<const FormatArg> args) {
    return Format<char>(format, args);
}

// Narrows the text with WStringToString before passing it to the platform debug output.
void OutputDebugWide(WStringView text) {
    platform::DebugOutput(WStringToString(WString(text)));
}
