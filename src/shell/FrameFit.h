// The size the board is laid out for. The game lays its board out from the
// window's outer size, frame included, as the frame of an ordinary window
// manager is a few pixels wide. Some window managers report a frame with
// invisible borders (a shadow of 32 pixels a side under weston's Xwayland, in
// _NET_FRAME_EXTENTS): laid out from that, the stock and the read-outs would
// lie past the client area's right edge. The width is taken back by what the
// board would lay beyond the client area, so the board never extends past
// what the window shows; with an ordinary frame nothing changes.
#pragma once

namespace mornelle {

struct BoardFrame {
    double outerWidth = 0, outerHeight = 0; // in twips, as LayOutBoard takes them
    double scale = 1;
};

// `outer*` the frame's size as reported, `clientWidth` the board's own width,
// all in twips; `followWindow`: the cards follow the window's size.
BoardFrame FitBoardToClient(double outerWidth, double outerHeight, double clientWidth, bool followWindow);

} // namespace mornelle
