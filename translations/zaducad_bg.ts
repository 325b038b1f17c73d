<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>Check</name>
    <message>
        <source>size</source>
        <translation>размер</translation>
    </message>
    <message>
        <source>number of pins</source>
        <translation>брой пинове</translation>
    </message>
    <message>
        <source>pin %1 name or position</source>
        <translation>име или място на пин %1</translation>
    </message>
    <message>
        <source>pin %1 direction</source>
        <translation>посока на пин %1</translation>
    </message>
    <message>
        <source>pin %1 value type</source>
        <translation>тип на стойността на пин %1</translation>
    </message>
    <message>
        <source>block %1 &quot;%2&quot;</source>
        <translation>блок %1 „%2“</translation>
    </message>
    <message>
        <source>pin &quot;%1&quot; of %2</source>
        <translation>пин „%1“ на %2</translation>
    </message>
    <message>
        <source>An end of connector %1 is attached to nothing.</source>
        <translation>Единият край на връзка %1 не е свързан с нищо.</translation>
    </message>
    <message>
        <source>A net closes on itself.</source>
        <translation>Контур се затваря в себе си.</translation>
    </message>
    <message>
        <source>A net joins %1 outputs: %2.</source>
        <translation>Контур свързва %1 изхода: %2.</translation>
    </message>
    <message>
        <source>A net joins different value types: %1.</source>
        <translation>Контур свързва различни типове стойности: %1.</translation>
    </message>
    <message>
        <source>The %1 is free.</source>
        <translation>Свободен е %1.</translation>
    </message>
    <message>
        <source>The type &quot;%1&quot; of %2 is not in the library.</source>
        <translation>Типът „%1“ на %2 не е в библиотеката.</translation>
    </message>
    <message>
        <source>The %1 differs from its type &quot;%2&quot; in the library: %3.</source>
        <translation>Има разлика между %1 и типа му „%2“ в библиотеката: %3.</translation>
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
        <translation>Употреба: zaducad-cli КОМАНДА ...
Проверява, рисува и извежда чертежи на zaducad без дисплей.

Команди:
  check ЧЕРТЕЖ [--library ТИПОВЕ] [--json]   проверява контурите и типовете блокове на схемата
  render ЧЕРТЕЖ ИЗХОД.png|ИЗХОД.svg|ИЗХОД.pdf [--zoom Z]  картина на целия чертеж
  dump ЧЕРТЕЖ|ТИПОВЕ [--json]                списък на обектите или на типовете блокове

zaducad-cli КОМАНДА --help описва команда.
Изходен код: 0 готово, 1 схемата има грешки, 2 файл не може да се прочете или е повреден,
64 грешен команден ред.
</translation>
    </message>
    <message>
        <source>Usage: zaducad-cli check DRAWING [--library TYPES] [--json]
Reports every net that joins two outputs, joins different value types or closes on
itself, every connector end attached to nothing and every free pin (a warning); with a
library, every block whose type is missing from it or differs from it.
Exit status: 0 no errors, 1 errors, 2 a file cannot be read or is damaged.
</source>
        <translation>Употреба: zaducad-cli check ЧЕРТЕЖ [--library ТИПОВЕ] [--json]
Съобщава за всеки контур, който свързва два изхода, свързва различни типове стойности
или се затваря в себе си, за всеки край на връзка, който не е свързан с нищо, и за всеки
свободен пин (предупреждение); с библиотека и за всеки блок, чийто тип липсва в нея или
се различава от нея.
Изходен код: 0 няма грешки, 1 има грешки, 2 файл не може да се прочете или е повреден.
</translation>
    </message>
    <message>
        <source>Usage: zaducad-cli render DRAWING OUT.png|OUT.svg|OUT.pdf [--zoom Z]
Paints the whole drawing (its bounding box and a margin of 10 pixels) as the editor
does, without selection, at zoom Z (0.2 to 10, default 1). A PDF is one page of the
picture&apos;s size, vector.
</source>
        <translation>Употреба: zaducad-cli render ЧЕРТЕЖ ИЗХОД.png|ИЗХОД.svg|ИЗХОД.pdf [--zoom Z]
Рисува целия чертеж (обхващащия го правоъгълник и поле от 10 пиксела) както редакторът,
без избор, с мащаб Z (от 0.2 до 10, по подразбиране 1). PDF файлът е една векторна
страница с размера на картината.
</translation>
    </message>
    <message>
        <source>Usage: zaducad-cli dump DRAWING|TYPES [--json]
Lists the objects of a drawing (class, list index, left, top, clickable and the class&apos;s
own fields, links as list indices) or the block types of a library.
</source>
        <translation>Употреба: zaducad-cli dump ЧЕРТЕЖ|ТИПОВЕ [--json]
Извежда обектите на чертеж (клас, индекс в списъка, left, top, clickable и полетата на
класа, препратките като индекси в списъка) или типовете блокове на библиотека.
</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>непозната опция %1</translation>
    </message>
    <message>
        <source>%1 is given more than once</source>
        <translation>%1 е дадена повече от веднъж</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 изисква стойност</translation>
    </message>
    <message>
        <source>--zoom takes a number from 0.2 to 10</source>
        <translation>--zoom приема число от 0.2 до 10</translation>
    </message>
    <message>
        <source>%1: %2 errors, %3 warnings</source>
        <translation>%1: грешки: %2, предупреждения: %3</translation>
    </message>
    <message>
        <source>the picture&apos;s name must end in .png, .svg or .pdf</source>
        <translation>името на картината трябва да завършва на .png, .svg или .pdf</translation>
    </message>
    <message>
        <source>The drawing is too large for a picture at this zoom.</source>
        <translation>Чертежът е твърде голям за картина при този мащаб.</translation>
    </message>
    <message>
        <source>--lang takes bg or en</source>
        <translation>--lang приема bg или en</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>не е дадена команда</translation>
    </message>
    <message>
        <source>%1 takes %2 file name(s)</source>
        <translation>%1 изисква имена на файлове: %2</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>непозната команда %1</translation>
    </message>
    <message>
        <source>%1: error [%2] %3 (objects %4)</source>
        <translation>%1: грешка [%2] %3 (обекти %4)</translation>
    </message>
    <message>
        <source>%1: warning [%2] %3 (objects %4)</source>
        <translation>%1: предупреждение [%2] %3 (обекти %4)</translation>
    </message>
</context>
<context>
    <name>Drawing</name>
    <message>
        <source>The trailer after the last entry is not used: %1; bitmaps, bar sizes and colours are left out.</source>
        <translation>Добавката след последния запис не е използвана: %1; растерните изображения, размерите на лентите и цветовете са пропуснати.</translation>
    </message>
    <message>
        <source>the trailer after the last entry is not used: %1; bitmaps, bar sizes and colours are left out.</source>
        <translation>добавката след последния запис не е използвана: %1; растерните изображения, размерите на лентите и цветовете са пропуснати.</translation>
    </message>
    <message>
        <source>%1 bytes follow the last entry that are no trailer of this program; they are not read.</source>
        <translation>След последния запис следват %1 байта, които не са добавка на тази програма; те не се четат.</translation>
    </message>
    <message>
        <source>Entry %1 (%2) is left out: the class table makes no object of it and no trailer keeps it.</source>
        <translation>Запис %1 (%2) е пропуснат: таблицата на класовете не създава обект от него и никоя добавка не го пази.</translation>
    </message>
    <message>
        <source>LoadFromFile: entry %1 of %2 %3</source>
        <translation>LoadFromFile: запис %1 от %2 %3</translation>
    </message>
    <message>
        <source>LoadFromFile: the file has no object count.</source>
        <translation>LoadFromFile: във файла липсва броят на обектите.</translation>
    </message>
    <message>
        <source>the file ends before it; loading stopped.</source>
        <translation>файлът свършва преди него; зареждането е спряно.</translation>
    </message>
    <message>
        <source>LoadFromFile: %1</source>
        <translation>LoadFromFile: %1</translation>
    </message>
    <message>
        <source>has a damaged class name; loading stopped.</source>
        <translation>има повредено име на клас; зареждането е спряно.</translation>
    </message>
    <message>
        <source>has the unknown class %1; loading stopped.</source>
        <translation>е от непознатия клас %1; зареждането е спряно.</translation>
    </message>
    <message>
        <source>%1 is damaged or cut short; loading stopped.</source>
        <translation>%1 е повреден или отрязан; зареждането е спряно.</translation>
    </message>
    <message>
        <source>%1 is cut short; loading stopped.</source>
        <translation>%1 е отрязан; зареждането е спряно.</translation>
    </message>
    <message>
        <source>%1 is left out.</source>
        <translation>%1 е пропуснат.</translation>
    </message>
    <message>
        <source>it was written after %1 entries</source>
        <translation>записана е след %1 записа</translation>
    </message>
    <message>
        <source>it does not follow the last entry</source>
        <translation>не следва последния запис</translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation>прекъсната е</translation>
    </message>
    <message>
        <source>it does not begin with its marker</source>
        <translation>не започва със своя маркер</translation>
    </message>
    <message>
        <source>it has the unknown version %1</source>
        <translation>има непознатата версия %1</translation>
    </message>
    <message>
        <source>its length does not match</source>
        <translation>дължината ѝ не съвпада</translation>
    </message>
    <message>
        <source>its checksum does not match</source>
        <translation>контролната ѝ сума не съвпада</translation>
    </message>
    <message>
        <source>its number of objects is damaged</source>
        <translation>броят на обектите ѝ е повреден</translation>
    </message>
    <message>
        <source>its object %1 is damaged</source>
        <translation>обектът ѝ %1 е повреден</translation>
    </message>
    <message>
        <source>it holds more than its objects</source>
        <translation>съдържа повече от обектите си</translation>
    </message>
    <message>
        <source>its length is out of bounds</source>
        <translation>дължината ѝ е извън границите</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>не може да се прочете</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>the disk is full; the old file is intact</source>
        <translation>дискът е пълен; старият файл е непокътнат</translation>
    </message>
    <message>
        <source>the disk is full; no file was written</source>
        <translation>дискът е пълен; не е записан файл</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Файлът „%1“ не може да се запише: %2</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation>Файлът „%1“ не може да се отвори: %2</translation>
    </message>
    <message>
        <source>the file is not open for writing</source>
        <translation>файлът не е отворен за запис</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;</source>
        <translation>Файлът „%1“ не може да се отвори</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>файлът не съществува</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>не е обикновен файл</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Грешка при запис в потока</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>файлът е твърде голям</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: the file is empty</source>
        <translation>Файлът „%1“ не може да се прочете: файлът е празен</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: the picture could not be made</source>
        <translation>„%1“ не може да се запише: картината не можа да се създаде</translation>
    </message>
</context>
<context>
    <name>Hint</name>
    <message>
        <source>hold to start a branch</source>
        <translation>задръжте, за да започнете разклонение</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>zaducad: the language &quot;%1&quot; is unknown (bg or en); the window speaks the system&apos;s language</source>
        <translation>zaducad: езикът „%1“ е непознат (bg или en); прозорецът е на езика на системата</translation>
    </message>
    <message>
        <source>Editor for drawings and typed block diagrams.</source>
        <translation>Редактор на чертежи и типизирани блокови схеми.</translation>
    </message>
    <message>
        <source>The block type library (default Types.Dat).</source>
        <translation>Библиотеката с типове блокове (по подразбиране Types.Dat).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ФАЙЛ</translation>
    </message>
    <message>
        <source>The language of the window: bg or en (default: the system&apos;s).</source>
        <translation>Езикът на прозореца: bg или en (по подразбиране този на системата).</translation>
    </message>
    <message>
        <source>LANG</source>
        <translation>ЕЗИК</translation>
    </message>
    <message>
        <source>The drawing to open (default Proba.Txt).</source>
        <translation>Чертежът, който да се отвори (по подразбиране Proba.Txt).</translation>
    </message>
</context>
<context>
    <name>Refusal</name>
    <message>
        <source>Not placed: the library has no type &quot;%1&quot;</source>
        <translation>Не е поставено: в библиотеката няма тип „%1“</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не е свързано</translation>
    </message>
    <message>
        <source>Not connected: the pin already has a wire</source>
        <translation>Не е свързано: пинът вече има връзка</translation>
    </message>
    <message>
        <source>Not connected: a wire takes another only at a junction point; double-click the wire to place one</source>
        <translation>Не е свързано: връзка се свързва с друга само в точка на разклонение; щракнете два пъти върху връзката, за да поставите такава</translation>
    </message>
    <message>
        <source>Not moved: the end of a wire that is attached stays where it is</source>
        <translation>Не е преместено: свързаният край на връзка остава на мястото си</translation>
    </message>
    <message>
        <source>Not connected: the wire would close a loop</source>
        <translation>Не е свързано: връзката би затворила контура в кръг</translation>
    </message>
    <message>
        <source>Not placed: the wire is too short and was removed</source>
        <translation>Не е поставено: връзката е твърде къса и е премахната</translation>
    </message>
    <message>
        <source>one net already has more than one output or no known type</source>
        <translation>единият контур вече има повече от един изход или няма известен тип</translation>
    </message>
    <message>
        <source>one net already runs in a loop</source>
        <translation>единият контур вече е затворен в кръг</translation>
    </message>
    <message>
        <source>both ends are outputs</source>
        <translation>и двата края са изходи</translation>
    </message>
    <message>
        <source>%1 does not match %2</source>
        <translation>%1 не съвпада с %2</translation>
    </message>
    <message>
        <source>Not merged</source>
        <translation>Не е слято</translation>
    </message>
    <message>
        <source>Not merged: the two wires would form a loop</source>
        <translation>Не е слято: двете връзки биха затворили контура в кръг</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>No such file or directory</source>
        <translation>няма такъв файл или папка</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>достъпът е отказан</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>действието не е позволено</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>това е папка</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>не е папка</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>файловата система е само за четене</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>името на файла е твърде дълго</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>твърде много нива на символни връзки</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>грешка при вход/изход</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>An unknown error stopped the last command.</source>
        <translation>Неизвестна грешка прекъсна последната команда.</translation>
    </message>
</context>
<context>
    <name>TBlockResource</name>
    <message>
        <source>%1, outside %2 to %3</source>
        <translation>%1, извън %2 до %3</translation>
    </message>
    <message>
        <source>pin %1 has the position %2</source>
        <translation>пин %1 е на позиция %2</translation>
    </message>
    <message>
        <source>the cell size is %1</source>
        <translation>размерът на клетката е %1</translation>
    </message>
    <message>
        <source>the block size is %1</source>
        <translation>размерът на блока е %1</translation>
    </message>
    <message>
        <source>the block size %1 gives an image without height</source>
        <translation>размерът на блока %1 дава изображение без височина</translation>
    </message>
    <message>
        <source>it has more than %1 pins</source>
        <translation>има повече от %1 пина</translation>
    </message>
</context>
<context>
    <name>TBlockResourceContainer</name>
    <message>
        <source>reading stopped after %1 block type; the %2 bytes from there on are kept and written back after the types.</source>
        <translation>четенето спря след %1 тип блок; байтовете от там нататък (%2) се пазят и се записват обратно след типовете.</translation>
    </message>
    <message>
        <source>reading stopped after %1 block types; the %2 bytes from there on are kept and written back after the types.</source>
        <translation>четенето спря след %1 типа блокове; байтовете от там нататък (%2) се пазят и се записват обратно след типовете.</translation>
    </message>
    <message>
        <source>%1 could not be read: it is not a regular file</source>
        <translation>%1 не може да се прочете: не е обикновен файл</translation>
    </message>
    <message>
        <source>%1 could not be read: %2</source>
        <translation>%1 не може да се прочете: %2</translation>
    </message>
    <message>
        <source>%1: block type %2 is cut short or damaged; %3</source>
        <translation>%1: тип блок %2 е прекъснат или повреден; %3</translation>
    </message>
    <message>
        <source>%1: block type %2 is damaged: %4; %3</source>
        <translation>%1: тип блок %2 е повреден: %4; %3</translation>
    </message>
    <message>
        <source>%1 was not written: %2</source>
        <translation>%1 не е записан: %2</translation>
    </message>
</context>
<context>
    <name>TDrawingDocument</name>
    <message>
        <source>The bitmap was not placed</source>
        <translation>Картината не е поставена</translation>
    </message>
    <message>
        <source>The drawing is too large for a picture at this scale.</source>
        <translation>Чертежът е твърде голям за картина при този мащаб.</translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation>Експортирано в %1</translation>
    </message>
    <message>
        <source>The PDF was not written</source>
        <translation>PDF файлът не е записан</translation>
    </message>
    <message>
        <source>Exported %1 on one page</source>
        <translation>Експортирано в %1 на една страница</translation>
    </message>
    <message>
        <source>Exported %1 on %2 pages</source>
        <translation>Експортирано в %1 на %2 страници</translation>
    </message>
    <message>
        <source>The new drawing has unsaved changes. Save them?</source>
        <translation>Новият чертеж има незаписани промени. Да се запишат ли?</translation>
    </message>
    <message>
        <source>The drawing has unsaved changes. Save them to %1?</source>
        <translation>Чертежът има незаписани промени. Да се запишат ли в %1?</translation>
    </message>
    <message>
        <source>The drawing was not saved</source>
        <translation>Чертежът не е записан</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Записано в %1</translation>
    </message>
    <message>
        <source>Bitmaps, bar sizes and colours were not loaded: the file&apos;s trailer is not used (%1)</source>
        <translation>Картините, размерите и цветовете на лентите не са заредени: добавката в края на файла не е използвана (%1)</translation>
    </message>
    <message>
        <source>The drawing was not loaded</source>
        <translation>Чертежът не е зареден</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Зареждане</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Нов чертеж</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>Отворено: %1</translation>
    </message>
    <message>
        <source>(%1 more)</source>
        <translation>(още %1)</translation>
    </message>
    <message>
        <source>The recovery copy could not be written to %1</source>
        <translation>Копието за възстановяване не можа да се запише в %1</translation>
    </message>
    <message>
        <source>The program did not end properly last time and kept the drawing it had not saved.</source>
        <translation>Миналия път програмата не завърши нормално и запази чертежа, който не беше записан.</translation>
    </message>
    <message>
        <source> Only part of it can be restored; a restore would report:</source>
        <translation> Може да се възстанови само част от него; възстановяването би съобщило:</translation>
    </message>
    <message>
        <source> Restore restores it, Discard deletes it, Later keeps it for the next start.</source>
        <translation> „Възстанови“ го възстановява, „Изтрий“ го изтрива, „По-късно“ го пази за следващото стартиране.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Възстанови</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Изтрий</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>По-късно</translation>
    </message>
    <message>
        <source>Restored the unsaved drawing of %1</source>
        <translation>Възстановен е незаписаният чертеж на %1</translation>
    </message>
    <message>
        <source>Restored part of the unsaved drawing of %1; the log says what is missing</source>
        <translation>Възстановена е част от незаписания чертеж на %1; в дневника пише какво липсва</translation>
    </message>
    <message>
        <source>The program did not end properly last time, but the copy it kept of the drawing it had not saved is damaged (%1) and cannot be restored: %2. The drawing on the screen and on disk stays as it is. Keep Aside renames the copy for you to look at, Delete deletes it, Later keeps it for the next start.</source>
        <translation>Миналия път програмата не завърши нормално, но копието, което запази от незаписания чертеж, е повредено (%1) и не може да се възстанови: %2. Чертежът на екрана и на диска остава какъвто е. „Остави настрана“ преименува копието, за да го разгледате, „Изтрий“ го изтрива, „По-късно“ го пази за следващото стартиране.</translation>
    </message>
    <message>
        <source>Keep Aside</source>
        <translation>Остави настрана</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Изтрий</translation>
    </message>
    <message>
        <source>The damaged recovery copy %1 could not be renamed</source>
        <translation>Повреденото копие за възстановяване %1 не можа да се преименува</translation>
    </message>
    <message>
        <source>The damaged recovery copy was kept as %1</source>
        <translation>Повреденото копие за възстановяване е запазено като %1</translation>
    </message>
    <message>
        <source>The damaged recovery copy %1 was deleted</source>
        <translation>Повреденото копие за възстановяване %1 е изтрито</translation>
    </message>
    <message>
        <source>The damaged recovery copy %1 is kept for the next start</source>
        <translation>Повреденото копие за възстановяване %1 се пази за следващото стартиране</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Без име</translation>
    </message>
</context>
<context>
    <name>TFEdit</name>
    <message>
        <source>Update Type</source>
        <translation>Обнови типа</translation>
    </message>
    <message>
        <source>Delete Type</source>
        <translation>Изтрий типа</translation>
    </message>
    <message>
        <source>Pins:</source>
        <translation>Пинове:</translation>
    </message>
    <message>
        <source>Change Pin</source>
        <translation>Промени пина</translation>
    </message>
    <message>
        <source>Remove Pin</source>
        <translation>Премахни пина</translation>
    </message>
    <message>
        <source>ValueType not chosen.</source>
        <translation>Не е избран тип на стойността.</translation>
    </message>
    <message>
        <source>%1 (In %2, %3)</source>
        <translation>%1 (вход %2, %3)</translation>
    </message>
    <message>
        <source>%1 (Out %2, %3)</source>
        <translation>%1 (изход %2, %3)</translation>
    </message>
    <message>
        <source>Change Pin: select a pin on the picture or in the pin list first.</source>
        <translation>Промяна на пин: първо изберете пин на картината или в списъка с пинове.</translation>
    </message>
    <message>
        <source>Pin %1 renamed to %2: placed blocks keep no wire on it when updated, pins are matched by name.</source>
        <translation>Пинът %1 е преименуван на %2: при обновяване поставените блокове не запазват връзка на него, защото пиновете се съпоставят по име.</translation>
    </message>
    <message>
        <source>Pin %1 changed.</source>
        <translation>Пинът %1 е променен.</translation>
    </message>
    <message>
        <source>Remove Pin: select a pin on the picture or in the pin list first.</source>
        <translation>Премахване на пин: първо изберете пин на картината или в списъка с пинове.</translation>
    </message>
    <message>
        <source>Pin %1 removed.</source>
        <translation>Пинът %1 е премахнат.</translation>
    </message>
    <message>
        <source>Update Type: no type %1 in the library; AddBlock stores a new one.</source>
        <translation>Обновяване на типа: в библиотеката няма тип %1; AddBlock записва нов.</translation>
    </message>
    <message>
        <source>Update Type: the type %1 is as stored.</source>
        <translation>Обновяване на типа: типът %1 е същият като записания.</translation>
    </message>
    <message>
        <source>The type %1 changes its pins: %2. Updated blocks of this type keep only the wires on pins of the same name, direction and value type. Update the type?</source>
        <translation>Типът %1 променя пиновете си: %2. Обновените блокове от този тип запазват само връзките на пинове със същото име, посока и тип на стойността. Да се обнови ли типът?</translation>
    </message>
    <message>
        <source>Update Type: cancelled; the type %1 stays as it was.</source>
        <translation>Обновяване на типа: отказано; типът %1 остава какъвто беше.</translation>
    </message>
    <message>
        <source>Type %1 is updated.</source>
        <translation>Типът %1 е обновен.</translation>
    </message>
    <message>
        <source>Delete Type: select a type in the list first.</source>
        <translation>Изтриване на тип: първо изберете тип в списъка.</translation>
    </message>
    <message>
        <source>Delete the type %1 from the library? Placed blocks of this type stay as they are.</source>
        <translation>Да се изтрие ли типът %1 от библиотеката? Поставените блокове от този тип остават каквито са.</translation>
    </message>
    <message>
        <source>Delete Type: cancelled; the type %1 stays.</source>
        <translation>Изтриване на тип: отказано; типът %1 остава.</translation>
    </message>
    <message>
        <source>Delete Type: no type %1 in the library.</source>
        <translation>Изтриване на тип: в библиотеката няма тип %1.</translation>
    </message>
    <message>
        <source>Type %1 is deleted.</source>
        <translation>Типът %1 е изтрит.</translation>
    </message>
    <message>
        <source>removes %1</source>
        <translation>премахва %1</translation>
    </message>
    <message>
        <source>changes the direction or value type of %1</source>
        <translation>променя посоката или типа на стойността на %1</translation>
    </message>
    <message>
        <source>moves %1</source>
        <translation>премества %1</translation>
    </message>
    <message>
        <source>adds %1</source>
        <translation>добавя %1</translation>
    </message>
    <message>
        <source>%1. The file is left as it is: the types changed in this window are not written to it.</source>
        <translation>%1. Файлът остава какъвто е: типовете, променени в този прозорец, не се записват в него.</translation>
    </message>
    <message>
        <source>%1 was not written, because it could not be read; the types added or deleted in this window are not stored.</source>
        <translation>%1 не е записан, защото не можа да се прочете; типовете, добавени или изтрити в този прозорец, не са запазени.</translation>
    </message>
    <message>
        <source>%1; the previous file is kept as it was.</source>
        <translation>%1; предишният файл е запазен какъвто беше.</translation>
    </message>
    <message>
        <source>%1 was not written: %2; the previous file is kept as it was.</source>
        <translation>%1 не е записан: %2; предишният файл е запазен какъвто беше.</translation>
    </message>
</context>
<context>
    <name>TFInspector</name>
    <message>
        <source>Parameters: %1</source>
        <translation>Параметри: %1</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Параметър</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Стойност</translation>
    </message>
    <message>
        <source>Caption: </source>
        <translation>Надпис: </translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a whole number</source>
        <translation>%1: „%2“ не е цяло число</translation>
    </message>
    <message>
        <source>%1: %2 is outside %3 to %4</source>
        <translation>%1: %2 е извън границите от %3 до %4</translation>
    </message>
    <message>
        <source>%1: at most %2 characters</source>
        <translation>%1: най-много %2 знака</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a colour such as #FF0000</source>
        <translation>%1: „%2“ не е цвят като #FF0000</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметри</translation>
    </message>
</context>
<context>
    <name>TFShow</name>
    <message>
        <source>Place block</source>
        <translation>Поставяне на блок</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Редактиране</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Изглед</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отмени</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повтори</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Из&amp;бери всичко</translation>
    </message>
    <message>
        <source>&amp;Parameters...</source>
        <translation>П&amp;араметри...</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Увеличи</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>&amp;Намали</translation>
    </message>
    <message>
        <source>&amp;Actual Size (100 %)</source>
        <translation>&amp;Истински размер (100 %)</translation>
    </message>
    <message>
        <source>Zoom to &amp;Fit</source>
        <translation>Побери &amp;целия чертеж</translation>
    </message>
    <message>
        <source>Zoom to &amp;Selection</source>
        <translation>Побери и&amp;збраното</translation>
    </message>
    <message>
        <source>&amp;Left Edges</source>
        <translation>&amp;Леви краища</translation>
    </message>
    <message>
        <source>&amp;Right Edges</source>
        <translation>&amp;Десни краища</translation>
    </message>
    <message>
        <source>&amp;Top Edges</source>
        <translation>&amp;Горни краища</translation>
    </message>
    <message>
        <source>&amp;Bottom Edges</source>
        <translation>Д&amp;олни краища</translation>
    </message>
    <message>
        <source>Centres on a &amp;Vertical Line</source>
        <translation>Центрове на &amp;вертикална линия</translation>
    </message>
    <message>
        <source>Centres on a &amp;Horizontal Line</source>
        <translation>Центрове на &amp;хоризонтална линия</translation>
    </message>
    <message>
        <source>&amp;Horizontally</source>
        <translation>&amp;Хоризонтално</translation>
    </message>
    <message>
        <source>&amp;Vertically</source>
        <translation>&amp;Вертикално</translation>
    </message>
    <message>
        <source>Ali&amp;gn</source>
        <translation>Под&amp;равняване</translation>
    </message>
    <message>
        <source>Distri&amp;bute</source>
        <translation>Разпр&amp;еделяне</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Подравняване</translation>
    </message>
    <message>
        <source>BitMap (*.[Bb][Mm][Pp])</source>
        <translation>Картини BMP (*.[Bb][Mm][Pp])</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Картина</translation>
    </message>
    <message>
        <source>Bar</source>
        <translation>Лента</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Редакция</translation>
    </message>
    <message>
        <source>Junction point</source>
        <translation>Точка на разклонение</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Изтриване</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Изрежи</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копирай</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>По&amp;стави</translation>
    </message>
    <message>
        <source>D&amp;uplicate</source>
        <translation>&amp;Дублирай</translation>
    </message>
    <message>
        <source>&amp;Delete	Del</source>
        <translation>Из&amp;трий	Del</translation>
    </message>
    <message>
        <source>Nothing copied: select the objects first</source>
        <translation>Нищо не е копирано: първо изберете обектите</translation>
    </message>
    <message>
        <source>Nothing cut: select the objects first</source>
        <translation>Нищо не е изрязано: първо изберете обектите</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Изрязване</translation>
    </message>
    <message>
        <source>Not pasted: the clipboard holds no drawing</source>
        <translation>Не е поставено: в буфера няма чертеж</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Поставяне</translation>
    </message>
    <message>
        <source>Nothing duplicated: select the objects first</source>
        <translation>Нищо не е дублирано: първо изберете обектите</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>Из&amp;трий</translation>
    </message>
    <message>
        <source>P&amp;arameters...</source>
        <translation>П&amp;араметри...</translation>
    </message>
    <message>
        <source>Bring to &amp;Front</source>
        <translation>&amp;Най-отпред</translation>
    </message>
    <message>
        <source>Bring to front</source>
        <translation>Най-отпред</translation>
    </message>
    <message>
        <source>Place block</source>
        <translation>Поставяне на блок</translation>
    </message>
    <message>
        <source>Zoom: %1 %</source>
        <translation>Мащаб: %1 %</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Избор на всичко</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Преместване</translation>
    </message>
    <message>
        <source>Parameters: select one object first</source>
        <translation>Параметри: първо изберете един обект</translation>
    </message>
    <message>
        <source>Drawings (*.[Tt][Xx][Tt]);;All files (*)</source>
        <translation>Чертежи (*.[Tt][Xx][Tt]);;Всички файлове (*)</translation>
    </message>
    <message>
        <source>Export Visible Area</source>
        <translation>Експорт на видимата част</translation>
    </message>
    <message>
        <source>Export Whole Drawing</source>
        <translation>Експорт на целия чертеж</translation>
    </message>
    <message>
        <source>Open Drawing</source>
        <translation>Отваряне на чертеж</translation>
    </message>
    <message>
        <source>PNG picture (*.png);;SVG picture (*.svg)</source>
        <translation>Картина PNG (*.png);;Картина SVG (*.svg)</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Мащаб:</translation>
    </message>
    <message>
        <source>Save Drawing As</source>
        <translation>Запис на чертежа като</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Нов</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Отвори...</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Отвори с&amp;корошен</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Запиши</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Запиши к&amp;ато...</translation>
    </message>
    <message>
        <source>&amp;Export Visible Area...</source>
        <translation>&amp;Експорт на видимата част...</translation>
    </message>
    <message>
        <source>Export &amp;Whole Drawing...</source>
        <translation>Експорт на &amp;целия чертеж...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>Из&amp;ход</translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation>Експортирано в %1</translation>
    </message>
    <message>
        <source>Find (Ctrl+F)</source>
        <translation>Търсене (Ctrl+F)</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>Т&amp;ърси...</translation>
    </message>
    <message>
        <source>No match for &quot;%1&quot;</source>
        <translation>Няма съвпадение за „%1“</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 от %2</translation>
    </message>
    <message>
        <source>&amp;Text Label...</source>
        <translation>&amp;Текстов етикет...</translation>
    </message>
    <message>
        <source>&amp;Scalable Text...</source>
        <translation>&amp;Мащабируем текст...</translation>
    </message>
    <message>
        <source>&amp;Line</source>
        <translation>&amp;Линия</translation>
    </message>
    <message>
        <source>&amp;Connector</source>
        <translation>&amp;Връзка</translation>
    </message>
    <message>
        <source>&amp;Bar</source>
        <translation>Лент&amp;а</translation>
    </message>
    <message>
        <source>&amp;Junction Point</source>
        <translation>Точка на &amp;разклонение</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>Вм&amp;ъкване</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Текст:</translation>
    </message>
    <message>
        <source>B&amp;itmap...</source>
        <translation>&amp;Картина...</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вмъкване</translation>
    </message>
    <message>
        <source>Libraries (*.[Dd][Aa][Tt]);;All files (*)</source>
        <translation>Библиотеки (*.[Dd][Aa][Tt]);;Всички файлове (*)</translation>
    </message>
    <message>
        <source>&amp;Update Blocks From Library</source>
        <translation>Об&amp;нови блоковете от библиотеката</translation>
    </message>
    <message>
        <source>Open &amp;Library...</source>
        <translation>Отвори &amp;библиотека...</translation>
    </message>
    <message>
        <source>Open Recent L&amp;ibrary</source>
        <translation>Отвори скорошна б&amp;иблиотека</translation>
    </message>
    <message>
        <source>Open Library</source>
        <translation>Отваряне на библиотека</translation>
    </message>
    <message>
        <source>Update blocks</source>
        <translation>Обновяване на блокове</translation>
    </message>
    <message>
        <source>Fit to one page</source>
        <translation>На една страница</translation>
    </message>
    <message>
        <source>Export &amp;PDF...</source>
        <translation>Експорт в &amp;PDF...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Пре&amp;глед за печат...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Печат...</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>Експорт в PDF</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Page Scale</source>
        <translation>Мащаб на страниците</translation>
    </message>
    <message>
        <source>Zoom to Selection: select the objects first</source>
        <translation>Побери избраното: първо изберете обектите</translation>
    </message>
    <message>
        <source>Not pasted: the drawing on the clipboard is damaged</source>
        <translation>Не е поставено: чертежът в буфера е повреден</translation>
    </message>
    <message>
        <source>Not pasted: the clipboard holds no objects</source>
        <translation>Не е поставено: в буфера няма обекти</translation>
    </message>
    <message>
        <source>Not pasted: a net on the clipboard joins two outputs, two value types or closes a loop</source>
        <translation>Не е поставено: контур в буфера свързва два изхода, два типа стойности или се затваря в кръг</translation>
    </message>
    <message>
        <source>the library %1 does not exist</source>
        <translation>библиотеката %1 не съществува</translation>
    </message>
    <message>
        <source>Update Blocks: every block agrees with its type in %1</source>
        <translation>Обновяване на блокове: всеки блок съответства на типа си в %1</translation>
    </message>
    <message>
        <source>Update Blocks: %1 rebuilt from %2; %3, %4</source>
        <translation>Обновяване на блокове: %1 от %2; %3, %4</translation>
    </message>
    <message>
        <source>%1 block</source>
        <translation>%1 блок е обновен</translation>
    </message>
    <message>
        <source>%1 blocks</source>
        <translation>%1 блока са обновени</translation>
    </message>
    <message>
        <source>%1 wire end kept on its pin</source>
        <translation>%1 край на връзка остава на пина си</translation>
    </message>
    <message>
        <source>%1 wire ends kept on their pins</source>
        <translation>%1 края на връзки остават на пиновете си</translation>
    </message>
    <message>
        <source>%1 wire end left free where its pin was</source>
        <translation>%1 край на връзка остава свободен там, където беше пинът му</translation>
    </message>
    <message>
        <source>%1 wire ends left free where their pins were</source>
        <translation>%1 края на връзки остават свободни там, където бяха пиновете им</translation>
    </message>
    <message>
        <source>%1 block has a type not in the library</source>
        <translation>%1 блок има тип, който липсва в библиотеката</translation>
    </message>
    <message>
        <source>%1 blocks have types not in the library</source>
        <translation>%1 блока имат типове, които липсват в библиотеката</translation>
    </message>
    <message>
        <source>Update Blocks: %1.</source>
        <translation>Обновяване на блокове: %1.</translation>
    </message>
    <message>
        <source>%1 placed block now differs from its type in %2.</source>
        <translation>%1 поставен блок вече се различава от типа си в %2.</translation>
    </message>
    <message>
        <source>%1 placed blocks now differ from their type in %2.</source>
        <translation>%1 поставени блока вече се различават от типа си в %2.</translation>
    </message>
    <message>
        <source>Edit &gt; Update Blocks From Library rebuilds them.</source>
        <translation>Редактиране &gt; Обнови блоковете от библиотеката ги преизгражда.</translation>
    </message>
    <message>
        <source>Update it from the library now? Wires stay on pins of the same name, direction and value type.</source>
        <translation>Да се обнови ли сега от библиотеката? Връзките остават на пинове със същото име, посока и тип на стойността.</translation>
    </message>
    <message>
        <source>Update them from the library now? Wires stay on pins of the same name, direction and value type.</source>
        <translation>Да се обновят ли сега от библиотеката? Връзките остават на пинове със същото име, посока и тип на стойността.</translation>
    </message>
    <message>
        <source>Update Blocks</source>
        <translation>Обнови блоковете</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>По-късно</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 не съществува</translation>
    </message>
    <message>
        <source>Open Library: %1; the library stays %2.</source>
        <translation>Отваряне на библиотека: %1; библиотеката остава %2.</translation>
    </message>
    <message>
        <source>Library %1: %2</source>
        <translation>Библиотека %1: %2</translation>
    </message>
    <message>
        <source>%1 block type</source>
        <translation>%1 тип блок</translation>
    </message>
    <message>
        <source>%1 block types</source>
        <translation>%1 типа блокове</translation>
    </message>
    <message>
        <source>%1 placed block differs from its type</source>
        <translation>%1 поставен блок се различава от типа си</translation>
    </message>
    <message>
        <source>%1 placed blocks differ from their type</source>
        <translation>%1 поставени блока се различават от типа си</translation>
    </message>
    <message>
        <source>&amp;Grid</source>
        <translation>&amp;Мрежа</translation>
    </message>
    <message>
        <source>S&amp;nap to Grid</source>
        <translation>При&amp;лепване към мрежата</translation>
    </message>
</context>
<context>
    <name>TRecovery</name>
    <message>
        <source>it is empty</source>
        <translation>празно е</translation>
    </message>
    <message>
        <source>it is not a recovery copy of this version</source>
        <translation>не е копие за възстановяване от тази версия</translation>
    </message>
    <message>
        <source>it is cut short or damaged</source>
        <translation>прекъснато е или е повредено</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>не може да се прочете: %1</translation>
    </message>
</context>
</TS>
