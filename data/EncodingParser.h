#pragma once
// Turns a data file into 16-bit characters: Latin-1, UTF-16 (either byte order, by its
// signature) or UTF-8 (by its signature). Counts lines, lets readers push characters back,
// and keeps the latest error as text.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Text.h"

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
    // Reads the bytes given as OpenFile reads a file of that name: for a file its owner reads
    // whole first, within the bound of its kind (platform/WholeFile.h).
    void OpenBytes(std::string bytes, const std::string& name);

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

    // Readers that scan runs of plain characters take them from the block buffer directly.
    // A run is the buffered bytes that are characters one to one: Latin-1 bytes, or in UTF-8
    // those below 0x80 (asciiOnly: the reader stops at the first other byte). It is empty
    // while pushed-back characters wait, for UTF-16, and when the block is used up.
    struct ByteRun {
        const uint8_t* begin = nullptr;
        const uint8_t* end = nullptr;
        bool asciiOnly = false;
    };
    ByteRun PeekByteRun() const {
        if (!mPushedBack.empty() || mDecoder == Decoder::Utf16) return {};
        return {mBuf + mBufPos, mBuf + mBufLen, mDecoder == Decoder::Utf8};
    }
    // Takes the first `count` bytes of the run, `lineFeeds` of which were '\n'.
    void SkipByteRun(size_t count, int lineFeeds) {
        if (count == 0) return;
        mBufPos += count;
        mFirstChar = false;
        mLineNum += lineFeeds;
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
    void ChooseDecoder(const uint8_t* head, size_t size);
    Result DecodeUtf16(WChar& out);
    Result DecodeUtf8(WChar& out);
    void CloseFile();

    std::string mFileName;
    WString mErrorText;
    int mLineNum = 1;
    PakFile* mFile = nullptr;
    std::string mBytes;  // OpenBytes: the bytes not yet taken into the block
    size_t mBytesPos = 0;
    bool mFailed = false;
    std::vector<WChar> mPushedBack;
    Decoder mDecoder = Decoder::SingleByte;
    bool mFirstChar = true;
    bool mSwapBytes = false;

    // Bytes are read from the file in blocks; the decoders take them one at a time. The block
    // lives in the object: allocating it would cost each file a large allocation.
    static constexpr size_t kBlockSize = 64 * 1024;
    uint8_t mBuf[kBlockSize];
    size_t mBufPos = 0;
    size_t mBufLen = 0;
};
