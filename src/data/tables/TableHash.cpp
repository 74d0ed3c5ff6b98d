// The hash that tells a table message's bytes from any others: every message of a load is hashed,
// so it runs on the installed library's widest vector unit, picked when first called (where the
// library has that pick: x86-64).
// The hash is the same whichever unit computes it, so saved shapes stay valid on every machine.
#include "data/tables/TableRows.h"

#if defined(RPG_HAVE_XXH3_DISPATCH)
#include <xxh_x86dispatch.h>
#else
#include <xxhash.h>
#endif

uint64_t TableMessage::Hash(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }
