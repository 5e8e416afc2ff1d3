/*
 * Fills the process-wide constant tables from "constants.xml", with one table entry per element
 * tag. Sound, voice and music names are turned into ids through the installed AssetIdSource.
 */
#include "data/Constants.h"

#include "data/AssetIdSource.h"

NamedTable<int32_t> gConstants;
NamedTable<double> gConstantReals;
NamedTable<ConstantColor> gConstantColors;

void Constants::Load() {
    // The reader is temporary; only the global tables keep what it read. A tag that appears twice
    // keeps its last value.
    Constants reader;
    reader.LoadFile("constants.xml");
}

void Constants::HandleElement(const WString& name) {
    const WString tag = GetAttribute(u"tag");
    if (name == u"int") {
        gConstants.Set(tag, GetAttributeInt(u"value"));
    } else if (name == u"real") {
        gConstantReals.Set(tag, double(GetAttributeFloat(u"value")));
    } else if (name == u"color") {
        // When the element has no "alpha" attribute, the colour is opaque (255).
        gConstantColors.Set(tag, ConstantColor{GetAttributeInt(u"red"), GetAttributeInt(u"green"),
                                               GetAttributeInt(u"blue"), GetAttributeIntOr(u"alpha", 255)});
    } else if (name == u"sound" || name == u"voice" || name == u"music") {
        AssetIdSource* assets = GetAssetIdSource();
        const WString value = GetAttribute(u"value");
        // With no AssetIdSource installed, the id stays 0. Every id goes into the integer table
        // gConstants.
        int id = 0;
        if (assets) {
            if (name == u"sound") id = assets->GetSoundId(value);
            else if (name == u"voice") id = assets->GetVoiceId(value);
            else id = assets->GetMusicId(value);
        }
        gConstants.Set(tag, id);
    }
}
