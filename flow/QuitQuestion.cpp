#include "flow/QuitQuestion.h"

#include "resort/ShopResort.h"

WString QuitQuestionKey() { return gCurrentShopResort ? u"quit_shop_to_mainmenu" : u"quit_to_mainmenu"; }
