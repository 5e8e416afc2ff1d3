#pragma once
// Problems found in the game data and the saved profiles. Each goes to the text log and, when
// one is installed, to a sink: the dump tool prints them, tests collect them.
#include <functional>

#include "core/Text.h"

void LogDataProblem(WStringView text);

using DataProblemSink = std::function<void(const WString&)>;
// An empty sink removes it.
void SetDataProblemSink(DataProblemSink sink);
