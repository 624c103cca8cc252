#include "RTLDragSource.h"

int CQ7RTLDragSource::GiveFeedback(int) {
    if (m_bImageShown) m_bImageShown = false; // the cursor takes over from the image
    return platform::DRAGDROP_S_USEDEFAULTCURSORS;
}
