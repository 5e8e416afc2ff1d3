#pragma once
// Text going into an XML attribute value of a saved file.
#include "shell/Text.h"

// '&', '<', '>' and '"' become entities, which the XML reader turns back.
WString EscapeXMLText(WStringView text);
