#pragma once

#include <cstdint>
#include <string>

class TDrawDispecherPro;
class TEditSession;

// What must hold of a diagram after every event. Each check answers the
// empty string, or "<check>: <what is wrong>" with the objects named by class
// and list index; a shrinker keeps a failure of the same check (the text
// before the colon).

// Every object is listed once; everything an object or the dispatcher refers
// to (labels, pins' and junctions' connectors and points, handles and their
// owners, the drag object, the new point, the connect target) is listed.
std::string CheckListing(const TDrawDispecherPro& Dispatcher);
// Every attachment names a listed diagram connector and one of its two ends,
// no end is held twice, and the end lies on the pin's connection point or the
// junction's centre.
std::string CheckAttachments(const TDrawDispecherPro& Dispatcher);
// Every net (connectors and junction points between pins) has at most one
// output, one value type, no loop, and no two pins of one block.
std::string CheckNets(const TDrawDispecherPro& Dispatcher);
// Saving, loading into a fresh dispatcher and saving again gives the same
// bytes; when the drawing holds objects the file cannot restore, the second
// round gives the bytes of the first.
std::string CheckFileRoundTrip(TDrawDispecherPro& Dispatcher, TEditSession& Session);
// The spatial index gives every object that a hit test at a few points and
// a repaint of a few areas must ask, as a full scan finds them; Salt picks
// the points and areas.
std::string CheckIndex(TDrawDispecherPro& Dispatcher, uint64_t Salt);
// What holds of the block type editor's own drawing: listing, attachments,
// index.
std::string CheckEditorDrawing(TDrawDispecherPro& Dispatcher, uint64_t Salt);

// The editor's faults seen while it was open, then all of the above, the
// session's undo trail and the screen (CheckScreen), in this order; the first failure. The file round trip
// runs after every session's FileCheckEvery-th event.
std::string CheckDrawing(TEditSession& Session);
