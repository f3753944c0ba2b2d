#pragma once
// The assumption grid's leg columns as wide as their widest cell, so that no text is cut: a
// route piece with its km, a long vessel description. A grid of many legs is sized as its columns
// come into view (scrolled to, the grid shown or widened), not all at once.
class QTableView;

namespace vorn::trips {

// Sizes the view's columns to their contents, at least minimum wide, as they come into view; call
// again when the view has a new grid (its columns are then sized anew).
void fitColumnsAsShown(QTableView *view, int minimum);

} // namespace vorn::trips
