<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Check</name>
    <message>
        <source>size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>number of pins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pin %1 name or position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pin %1 direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pin %1 value type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>block %1 &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pin &quot;%1&quot; of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An end of connector %1 is attached to nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A net closes on itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A net joins %1 outputs: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A net joins different value types: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 is free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type &quot;%1&quot; of %2 is not in the library.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 differs from its type &quot;%2&quot; in the library: %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Usage: zaducad-cli COMMAND ...
Checks, renders and dumps zaducad drawings without a display.

Commands:
  check DRAWING [--library TYPES] [--json]   check the diagram&apos;s nets and block types
  render DRAWING OUT.png|OUT.svg|OUT.pdf [--zoom Z]  export a picture of the whole drawing
  dump DRAWING|TYPES [--json]                list the objects or the block types

zaducad-cli COMMAND --help describes a command.
Exit status: 0 done, 1 the diagram has errors, 2 a file cannot be read or is damaged,
64 a wrong command line.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: zaducad-cli check DRAWING [--library TYPES] [--json]
Reports every net that joins two outputs, joins different value types or closes on
itself, every connector end attached to nothing and every free pin (a warning); with a
library, every block whose type is missing from it or differs from it.
Exit status: 0 no errors, 1 errors, 2 a file cannot be read or is damaged.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: zaducad-cli render DRAWING OUT.png|OUT.svg|OUT.pdf [--zoom Z]
Paints the whole drawing (its bounding box and a margin of 10 pixels) as the editor
does, without selection, at zoom Z (0.2 to 10, default 1). A PDF is one page of the
picture&apos;s size, vector.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: zaducad-cli dump DRAWING|TYPES [--json]
Lists the objects of a drawing (class, list index, left, top, clickable and the class&apos;s
own fields, links as list indices) or the block types of a library.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is given more than once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--zoom takes a number from 0.2 to 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 errors, %3 warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the picture&apos;s name must end in .png, .svg or .pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drawing is too large for a picture at this zoom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--lang takes bg or en</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no command given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes %2 file name(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: error [%2] %3 (objects %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: warning [%2] %3 (objects %4)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Drawing</name>
    <message>
        <source>The trailer after the last entry is not used: %1; bitmaps, bar sizes and colours are left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the trailer after the last entry is not used: %1; bitmaps, bar sizes and colours are left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bytes follow the last entry that are no trailer of this program; they are not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry %1 (%2) is left out: the class table makes no object of it and no trailer keeps it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LoadFromFile: entry %1 of %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LoadFromFile: the file has no object count.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends before it; loading stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LoadFromFile: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has a damaged class name; loading stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has the unknown class %1; loading stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged or cut short; loading stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is cut short; loading stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was written after %1 entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not follow the last entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not begin with its marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has the unknown version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its length does not match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its checksum does not match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its number of objects is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its object %1 is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds more than its objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its length is out of bounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>the disk is full; the old file is intact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk is full; no file was written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is not open for writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: the picture could not be made</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Hint</name>
    <message>
        <source>hold to start a branch</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>zaducad: the language &quot;%1&quot; is unknown (bg or en); the window speaks the system&apos;s language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editor for drawings and typed block diagrams.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The block type library (default Types.Dat).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language of the window: bg or en (default: the system&apos;s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LANG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drawing to open (default Proba.Txt).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Not placed: the library has no type &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected: the pin already has a wire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected: a wire takes another only at a junction point; double-click the wire to place one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not moved: the end of a wire that is attached stays where it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected: the wire would close a loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not placed: the wire is too short and was removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one net already has more than one output or no known type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one net already runs in a loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>both ends are outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not match %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not merged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not merged: the two wires would form a loop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>No such file or directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>An unknown error stopped the last command.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBlockResource</name>
    <message>
        <source>%1, outside %2 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pin %1 has the position %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the cell size is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the block size is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the block size %1 gives an image without height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it has more than %1 pins</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TBlockResourceContainer</name>
    <message>
        <source>reading stopped after %1 block type; the %2 bytes from there on are kept and written back after the types.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reading stopped after %1 block types; the %2 bytes from there on are kept and written back after the types.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: block type %2 is cut short or damaged; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: block type %2 is damaged: %4; %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not written: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDrawingDocument</name>
    <message>
        <source>The bitmap was not placed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drawing is too large for a picture at this scale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF was not written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exported %1 on one page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exported %1 on %2 pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new drawing has unsaved changes. Save them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drawing has unsaved changes. Save them to %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drawing was not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmaps, bar sizes and colours were not loaded: the file&apos;s trailer is not used (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The drawing was not loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1 more)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recovery copy could not be written to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program did not end properly last time and kept the drawing it had not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Only part of it can be restored; a restore would report:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Restore restores it, Discard deletes it, Later keeps it for the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restored the unsaved drawing of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restored part of the unsaved drawing of %1; the log says what is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program did not end properly last time, but the copy it kept of the drawing it had not saved is damaged (%1) and cannot be restored: %2. The drawing on the screen and on disk stays as it is. Keep Aside renames the copy for you to look at, Delete deletes it, Later keeps it for the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Aside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The damaged recovery copy %1 could not be renamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The damaged recovery copy was kept as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The damaged recovery copy %1 was deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The damaged recovery copy %1 is kept for the next start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFEdit</name>
    <message>
        <source>Update Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pins:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ValueType not chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (In %2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (Out %2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Pin: select a pin on the picture or in the pin list first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin %1 renamed to %2: placed blocks keep no wire on it when updated, pins are matched by name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin %1 changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Pin: select a pin on the picture or in the pin list first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin %1 removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Type: no type %1 in the library; AddBlock stores a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Type: the type %1 is as stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type %1 changes its pins: %2. Updated blocks of this type keep only the wires on pins of the same name, direction and value type. Update the type?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Type: cancelled; the type %1 stays as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type %1 is updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Type: select a type in the list first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the type %1 from the library? Placed blocks of this type stay as they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Type: cancelled; the type %1 stays.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Type: no type %1 in the library.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type %1 is deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removes %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>changes the direction or value type of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moves %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>adds %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. The file is left as it is: the types changed in this window are not written to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not written, because it could not be read; the types added or deleted in this window are not stored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; the previous file is kept as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not written: %2; the previous file is kept as it was.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFInspector</name>
    <message>
        <source>Parameters: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caption: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a whole number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 is outside %3 to %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: at most %2 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a colour such as #FF0000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFShow</name>
    <message>
        <source>Place block</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Actual Size (100 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to &amp;Fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to &amp;Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Left Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Right Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Top Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bottom Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centres on a &amp;Vertical Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centres on a &amp;Horizontal Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Horizontally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ali&amp;gn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distri&amp;bute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BitMap (*.[Bb][Mm][Pp])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Junction point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete	Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing copied: select the objects first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing cut: select the objects first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not pasted: the clipboard holds no drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing duplicated: select the objects first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;arameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring to &amp;Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring to front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom: %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters: select one object first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawings (*.[Tt][Xx][Tt]);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Visible Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Whole Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG picture (*.png);;SVG picture (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Drawing As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export Visible Area...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;Whole Drawing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find (Ctrl+F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No match for &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Text Label...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Scalable Text...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Junction Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B&amp;itmap...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Libraries (*.[Dd][Aa][Tt]);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Update Blocks From Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;Library...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Recent L&amp;ibrary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update blocks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit to one page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;PDF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom to Selection: select the objects first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not pasted: the drawing on the clipboard is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not pasted: the clipboard holds no objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not pasted: a net on the clipboard joins two outputs, two value types or closes a loop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the library %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Blocks: every block agrees with its type in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Blocks: %1 rebuilt from %2; %3, %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 blocks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wire end kept on its pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wire ends kept on their pins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wire end left free where its pin was</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wire ends left free where their pins were</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 block has a type not in the library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 blocks have types not in the library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Blocks: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 placed block now differs from its type in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 placed blocks now differ from their type in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit &gt; Update Blocks From Library rebuilds them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update it from the library now? Wires stay on pins of the same name, direction and value type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update them from the library now? Wires stay on pins of the same name, direction and value type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Blocks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Library: %1; the library stays %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 block type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 block types</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 placed block differs from its type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 placed blocks differ from their type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;nap to Grid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRecovery</name>
    <message>
        <source>it is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a recovery copy of this version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is cut short or damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
