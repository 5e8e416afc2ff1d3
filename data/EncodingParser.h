#pragma once
// Turns a data file into 16-bit characters: Latin-1, UTF-16 (either byte order, by its
// signature) or UTF-8 (by its signature). Counts lines, lets readers push characters back,
// and keeps the latest error as text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/Text.h"

struct PakFile;

class EncodingParser {
public:
    EncodingParser();
    virtual void Reset();
    virtual ~EncodingParser();
    EncodingParser(const EncodingParser&) = delete;
    EncodingParser& operator=(const EncodingParser&) = delete;

    // Opens the file through the pak shims and chooses the decoder from its first bytes.
    bool OpenFile(const std::string& path);

    // The next character; false at the end of the file or after a decoding error.
    bool GetChar(WChar& out) {
        if (mPushedBack.empty() && mBufPos < mBufLen) {
            const uint8_t b = mBuf[mBufPos];
            if (mDecoder == Decoder::SingleByte || (mDecoder == Decoder::Utf8 && b < 0x80)) {
                ++mBufPos;
                mFirstChar = false;
                out = b;
                if (b == '\n') ++mLineNum;
                return true;
            }
        }
        return GetCharSlow(out);
    }

    // Pushed-back characters are returned before the file's next ones, last pushed first.
    void PushBack(WChar c) { mPushedBack.push_back(c); }
    // Pushes a text back so that it is read again in its own order.
    void PushBackText(WStringView text);

    void Fail(const WString& text);
    bool HasFailed() const { return mFailed; }
    WString GetErrorText() const { return mErrorText; }
    int GetCurrentLineNum() const { return mLineNum; }
    std::string GetFileName() const { return mFileName; }

private:
    enum class Decoder { SingleByte, Utf16, Utf8 };
    enum class Result { Ok, End, Error };

    bool GetCharSlow(WChar& out);
    bool ReadByte(uint8_t& b);
    Result DecodeUtf16(WChar& out);
    Result DecodeUtf8(WChar& out);
    void CloseFile();

    std::string mFileName;
    WString mErrorText;
    int mLineNum = 1;
    PakFile* mFile = nullptr;
    bool mFailed = false;
    std::vector<WChar> mPushedBack;
    Decoder mDecoder = Decoder::SingleByte;
    bool mFirstChar = true;
    bool mSwapBytes = false;

    // Bytes are read from the file in blocks; the decoders take them one at a time.
    std::unique_ptr<uint8_t[]> mBuf;
    size_t mBufPos = 0;
    size_t mBufLen = 0;
};
