/*
 * Appends text and numbers into a fixed char array supplied by the caller. mSize stays below the
 * capacity so the terminating zero always fits, and mTruncated records whether anything was cut.
 */
#include "crash/CrashTextBuffer.h"

CrashTextBuffer::CrashTextBuffer(char* storage, size_t capacity) : mStorage(storage), mCapacity(capacity) {
    if (mCapacity) mStorage[0] = 0;
}

void CrashTextBuffer::Clear() {
    mSize = 0;
    mTruncated = false;
    if (mCapacity) mStorage[0] = 0;
}

void CrashTextBuffer::Append(const char* text) {
    if (!text) return;
    size_t length = 0;
    while (text[length]) ++length;
    Append(text, length);
}

void CrashTextBuffer::Append(const char* text, size_t length) {
    if (mCapacity == 0) {
        mTruncated = mTruncated || length > 0;
        return;
    }
    // One byte is kept for the terminator: with capacity 8 and 5 chars held, 2 more fit.
    const size_t room = mCapacity - 1 - mSize;
    if (length > room) {
        length = room;
        mTruncated = true;
    }
    for (size_t i = 0; i < length; ++i) mStorage[mSize + i] = text[i];
    mSize += length;
    mStorage[mSize] = 0;
}

void CrashTextBuffer::AppendChar(char c) { Append(&c, 1); }

void CrashTextBuffer::AppendDigits(uint64_t value, unsigned base, int minDigits, const char* digits) {
    char reversed[64];
    int count = 0;
    // The do-while makes a value of 0 still yield "0"; 64 digits hold any 64-bit value even in
    // base 2.
    do {
        reversed[count++] = digits[value % base];
        value /= base;
    } while (value && count < 64);
    if (minDigits > 64) minDigits = 64;
    while (count < minDigits) reversed[count++] = '0';
    char out[64];
    for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    Append(out, size_t(count));
}

void CrashTextBuffer::AppendHex(uint64_t value, int minDigits) { AppendDigits(value, 16, minDigits, "0123456789ABCDEF"); }

void CrashTextBuffer::AppendHexLower(uint64_t value) { AppendDigits(value, 16, 1, "0123456789abcdef"); }

void CrashTextBuffer::AppendDec(int64_t value, int minDigits) {
    if (value < 0) {
        // The sign comes before the padding: AppendDec(-5, 3) gives "-005".
        AppendChar('-');
        // Negating in unsigned arithmetic keeps the smallest value representable.
        AppendDigits(0 - uint64_t(value), 10, minDigits, "0123456789");
    } else {
        AppendDigits(uint64_t(value), 10, minDigits, "0123456789");
    }
}
