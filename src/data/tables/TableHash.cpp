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

TableMessage::HashStream::HashStream() : m_state(XXH3_createState()) {
    if (m_state) XXH3_64bits_reset(static_cast<XXH3_state_t*>(m_state));
}

TableMessage::HashStream::~HashStream() { XXH3_freeState(static_cast<XXH3_state_t*>(m_state)); }

void TableMessage::HashStream::add(std::string_view piece) {
    if (m_state) XXH3_64bits_update(static_cast<XXH3_state_t*>(m_state), piece.data(), piece.size());
    m_bytes += piece.size();
}

// Without a state (none could be made) the hash of nothing, which no message's bytes match.
uint64_t TableMessage::HashStream::value() const {
    return m_state ? XXH3_64bits_digest(static_cast<const XXH3_state_t*>(m_state)) : XXH3_64bits(nullptr, 0);
}
