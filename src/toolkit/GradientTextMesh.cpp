/*
 * Rebuilding snapshots the current text and colours, whether marked dirty or not.
 */
#include "toolkit/GradientTextMesh.h"

namespace tk {

void GradientTextMesh::RebuildMesh() {
    m_builtText = m_text;
    m_builtTop = m_top;
    m_builtBottom = m_bottom;
    m_dirty = false;
    ++m_rebuilds;
}

}  // namespace tk
