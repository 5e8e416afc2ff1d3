/*
 * Turns a 32-bit result code into readable text by looking it up in a fixed table of code and
 * message pairs, and falls back to the code in hexadecimal when the table has no entry for it.
 */
#include "core/DirectXErrors.h"

#include "core/StrFormat.h"

namespace {
// One table row: the result code and the text returned for it.
struct ErrorText {
    uint32_t code;
    const char* text;
};

// Searched front to back, so if a code appeared twice only its first row would ever be returned;
// the order of rows otherwise does not matter.
constexpr ErrorText kErrorTexts[] = {
    {0x00000000, "No error occurred."},
    {0x80004002, "DSERR_NOINTERFACE"},
    {0x80004005, "DSERR_GENERIC"},
    {0x80040110, "DSERR_NOAGGREGATION"},
    {0x8007000E, "Direct3D could not allocate sufficient memory to complete the call."},
    {0x80070057, "An invalid parameter was passed to the returning function "},
    {0x8876017C, "Direct3D does not have enough display memory to perform the operation."},
    {0x88760818, "The pixel format of the texture surface is not valid."},
    {0x88760819, "The device does not support a specified texture-blending operation for color values."},
    {0x8876081A, "The device does not support a specified texture-blending argument for color values."},
    {0x8876081B, "The device does not support a specified texture-blending operation for the alpha channel."},
    {0x8876081C, "The device does not support a specified texture-blending argument for the alpha channel."},
    {0x8876081D, "The application is requesting more texture-filtering operations than the device supports."},
    {0x8876081E, "The current texture filters cannot be used together."},
    {0x8876081F, "The device does not support the specified texture factor value."},
    {0x88760821, "The currently set render states cannot be used together."},
    {0x88760822, "The device does not support the specified texture filter."},
    {0x88760826, "The current textures cannot be used simultaneously. This generally occurs when a multitexture device requires that all palletized textures simultaneously enabled also share the same palette."},
    {0x88760827, "Internal driver error."},
    {0x88760866, "The requested item was not found."},
    {0x88760867, "There is more data available than the specified buffer size can hold."},
    {0x88760868, "The device is lost and cannot be restored at the current time, so rendering is not possible."},
    {0x88760869, "The device cannot be reset."},
    {0x8876086A, "This device does not support the queried technique."},
    {0x8876086B, "The requested device type is not valid."},
    {0x8876086C, "The method call is invalid. For example, a method's parameter may have an invalid value."},
    {0x88760B59, "The data is invalid."},
    {0x8878000A, "DSERR_ALLOCATED"},
    {0x8878001E, "DSERR_CONTROLUNAVAIL"},
    {0x88780032, "DSERR_INVALIDCALL"},
    {0x88780046, "DSERR_PRIOLEVELNEEDED"},
    {0x88780064, "DSERR_BADFORMAT"},
    {0x88780078, "DSERR_NODRIVER"},
    {0x88780082, "DSERR_ALREADYINITIALIZED"},
    {0x88780096, "DSERR_BUFFERLOST"},
    {0x887800A0, "DSERR_OTHERAPPHASPRIO"},
    {0x887800AA, "DSERR_UNINITIALIZED"},
};
}  // namespace

// Returns the matched text as a new std::string, so the caller owns the result and the table's
// strings are never handed out.
std::string GetDirectXErrorString(uint32_t hr) {
    // Compares the whole 32-bit value; no part of the code is masked before comparing.
    for (const auto& e : kErrorTexts)
        if (e.code == hr) return e.text;
    // Unknown codes come back as bare lowercase hex digits with no 0x prefix and no padding; for
    // example 0x1234 gives "1234".
    return StrFormat("%x", hr);
}
