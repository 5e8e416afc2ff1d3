/*
 * Decodes a file or an in-memory byte string into 16-bit characters. OpenFile and OpenBytes drop
 * the previous source, choose a decoder from the leading bytes and reset the per-source state.
 * ReadByte refills one fixed block from either source. GetCharSlow runs when the inline GetChar
 * cannot take a byte directly, and returns pushed-back characters before it decodes new ones. The
 * UTF-8 decoder returns a character above 0xFFFF as its high surrogate and pushes the low one
 * back, so it shares that stack.
 */
#include "data/EncodingParser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/PakInterface.h"
#include "core/StringUtil.h"

EncodingParser::EncodingParser() = default;

EncodingParser::~EncodingParser() { CloseFile(); }

// Positions are zeroed too, so the inline GetChar cannot serve a block left over from the previous
// source.
void EncodingParser::CloseFile() {
    if (mFile) PakFileClose(mFile);
    mFile = nullptr;
    mBytes.clear();
    mBytesPos = 0;
    mBufPos = mBufLen = 0;
}

// Setting the first-character flag lets a decoder drop a leading signature; the decoder choice is
// left as it is.
void EncodingParser::Reset() {
    mLineNum = 1;
    mFailed = false;
    mErrorText.clear();
    mFirstChar = true;
    mSwapBytes = false;
}

void EncodingParser::Fail(const WString& text) {
    mFailed = true;
    mErrorText = text;
}

void EncodingParser::PushBackText(WStringView text) {
    // Pushed in reverse: "ab" stacks 'b' and then 'a', so 'a' is read first.
    for (size_t i = text.size(); i > 0; --i) mPushedBack.push_back(text[i - 1]);
}

void EncodingParser::ChooseDecoder(const uint8_t* head, size_t size) {
    mDecoder = Decoder::SingleByte;
    // FF FE or FE FF selects UTF-16 and EF BB BF selects UTF-8; anything else, including a head
    // shorter than two bytes, reads one byte per character.
    if (size >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF)))
        mDecoder = Decoder::Utf16;
    else if (size >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)
        mDecoder = Decoder::Utf8;
}

bool EncodingParser::OpenFile(const std::string& path) {
    CloseFile();
    mPushedBack.clear();
    mFile = PakFileOpen(path, "rb");
    if (!mFile) {
        mLineNum = 0;
        Fail(u"Unable to open file " + StringToWString(path));
        return false;
    }
    // The signature is read and the file sought back to its start: pushing several bytes
    // back through the shims is not reliable.
    PakFileSeek(mFile, 0, SEEK_END);
    const long length = PakFileTell(mFile);
    PakFileSeek(mFile, 0, SEEK_SET);
    uint8_t sig[3] = {};
    size_t n = 0;
    if (length >= 2) {
        n = PakFileRead(sig, 1, length >= 3 ? 3 : 2, mFile);
        PakFileSeek(mFile, 0, SEEK_SET);
    }
    ChooseDecoder(sig, n);
    mFileName = path;
    Reset();
    return true;
}

void EncodingParser::OpenBytes(std::string bytes, const std::string& name) {
    CloseFile();
    mPushedBack.clear();
    mBytes = std::move(bytes);
    ChooseDecoder(reinterpret_cast<const uint8_t*>(mBytes.data()), mBytes.size());
    mFileName = name;
    Reset();
}

bool EncodingParser::ReadByte(uint8_t& b) {
    if (mBufPos >= mBufLen) {
        mBufPos = 0;
        if (mFile) {
            mBufLen = PakFileRead(mBuf, 1, kBlockSize, mFile);
        } else {
            // Copies up to one block from what remains of mBytes; once everything is taken this is
            // zero, which ends reading.
            mBufLen = std::min(kBlockSize, mBytes.size() - mBytesPos);
            std::memcpy(mBuf, mBytes.data() + mBytesPos, mBufLen);
            mBytesPos += mBufLen;
        }
        if (mBufLen == 0) return false;
    }
    b = mBuf[mBufPos++];
    return true;
}

EncodingParser::Result EncodingParser::DecodeUtf16(WChar& out) {
    for (;;) {
        uint8_t lo, hi;
        if (!ReadByte(lo) || !ReadByte(hi)) return Result::End;  // an odd last byte is dropped
        WChar unit = WChar(lo | hi << 8);
        if (mFirstChar) {
            mFirstChar = false;
            if (unit == 0xFEFF || unit == 0xFFFE) {
                // Bytes FF FE give 0xFEFF and keep the order; FE FF give 0xFFFE and every later
                // unit is swapped, so 0x4100 becomes 0x0041.
                mSwapBytes = unit == 0xFFFE;
                continue;
            }
        }
        out = mSwapBytes ? WChar(unit >> 8 | unit << 8) : unit;
        return Result::Ok;
    }
}

EncodingParser::Result EncodingParser::DecodeUtf8(WChar& out) {
    static const uint8_t kMasks[] = {0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    for (;;) {
        uint8_t lead;
        if (!ReadByte(lead)) return Result::End;
        uint32_t value = lead;
        if (lead >= 0x80) {
            if ((lead & 0xC0) != 0xC0) return Result::Error;
            int k = 0;
            for (int i = 0; i < 5; ++i) {
                // k becomes the count of continuation bytes: 110xxxxx gives 1, 1110xxxx 2,
                // 11110xxx 3, 111110xx 4; index 0 cannot match after the check above.
                if ((lead & kMasks[i]) == ((kMasks[i] << 1) & kMasks[i])) {
                    k = i;
                    break;
                }
            }
            if (k == 0) return Result::Error;  // 1111110x and above
            // Example: C3 A9 gives k 1 and value 0x03, then 0x03*64+0x29 = 0xE9.
            value = lead & uint8_t(~kMasks[k]);
            uint8_t first = 0;
            for (int i = 0; i < k; ++i) {
                uint8_t b;
                if (!ReadByte(b) || (b & 0xC0) != 0x80) return Result::Error;
                if (i == 0) first = b;
                value = value * 64 + (b & 0x3F);
            }
            // A sequence is overlong when the lead and first continuation bits leave the value in
            // the range of a shorter sequence, for example lead C0 or C1 when k is 1.
            const bool overlong = (k == 1 && (lead & 0x3E) == 0) ||
                                  (k == 2 && (lead & 0x1F) == 0 && (first & 0x20) == 0) ||
                                  (k == 3 && (lead & 0x0F) == 0 && (first & 0x30) == 0) ||
                                  (k == 4 && (lead & 0x07) == 0 && (first & 0x38) == 0);
            if (overlong) return Result::Error;
            if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF) return Result::Error;
            // UTF-16 cannot carry more than 0x10FFFF.
            if (value > 0x10FFFF) return Result::Error;
        }
        if (mFirstChar) {
            mFirstChar = false;
            // Only a leading U+FEFF is dropped; a later one is returned as a character.
            if (value == 0xFEFF) continue;
        }
        if (value > 0xFFFF) {
            // A surrogate pair: the low half is returned next.
            value -= 0x10000;
            // Example: U+1F600 leaves 0xF600, so 0xD83D is returned and 0xDC00+0x200 = 0xDE00 is
            // pushed back.
            out = WChar(0xD800 + (value >> 10));
            mPushedBack.push_back(WChar(0xDC00 + (value & 0x3FF)));
            return Result::Ok;
        }
        out = WChar(value);
        return Result::Ok;
    }
}

bool EncodingParser::GetCharSlow(WChar& out) {
    // Pushed-back characters, including a pending low surrogate, come before any new byte.
    if (!mPushedBack.empty()) {
        out = mPushedBack.back();
        mPushedBack.pop_back();
    } else {
        Result r = Result::End;
        uint8_t b;
        switch (mDecoder) {
            case Decoder::SingleByte:
                if (ReadByte(b)) {
                    out = b;
                    r = Result::Ok;
                }
                break;
            case Decoder::Utf16: r = DecodeUtf16(out); break;
            case Decoder::Utf8: r = DecodeUtf8(out); break;
        }
        if (r == Result::Error) {
            Fail(u"Illegal Character");
            return false;
        }
        if (r == Result::End) return false;
    }
    // A line feed is counted each time it is returned, including when it comes back from the
    // push-back stack.
    if (out == '\n') ++mLineNum;
    return true;
}
