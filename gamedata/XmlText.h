#pragma once
// Text going into an XML attribute value of a saved file.
#include "core/Text.h"

// '&', '<', '>' and '"' become entities, which the XML reader turns back.
WString EscapeXMLText(WStringView text);
