#include "net/URLData.h"

std::string URLData::SessionID;
