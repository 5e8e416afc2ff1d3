#pragma once
// A text built in caller-given storage without allocating: the signal handler writes the crash
// text with it, so every operation is async-signal-safe. Text past the capacity is dropped and
// the buffer stays terminated.
#include <cstddef>
#include <cstdint>

class CrashTextBuffer {
public:
    CrashTextBuffer(char* storage, size_t capacity);

    void Append(const char* text);
    void Append(const char* text, size_t length);
    void AppendChar(char c);
    // Upper-case hexadecimal, padded with zeros to at least minDigits.
    void AppendHex(uint64_t value, int minDigits = 1);
    // Lower-case hexadecimal without padding (the "%x" form).
    void AppendHexLower(uint64_t value);
    // Decimal, padded with zeros to at least minDigits.
    void AppendDec(int64_t value, int minDigits = 1);

    const char* Data() const { return mStorage; }
    size_t Size() const { return mSize; }
    bool Empty() const { return mSize == 0; }
    bool Truncated() const { return mTruncated; }
    void Clear();

private:
    void AppendDigits(uint64_t value, unsigned base, int minDigits, const char* digits);

    char* mStorage;
    size_t mCapacity;  // including the terminating zero
    size_t mSize = 0;
    bool mTruncated = false;
};
