<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>UserText</name>
    <message>
        <source>The books could not be exported, because %1.</source>
        <translation>Die Bücher konnten nicht exportiert werden, weil %1.</translation>
    </message>
    <message>
        <source>The books could not be read from the catalog, so no file was written.</source>
        <translation>Die Bücher konnten nicht aus dem Katalog gelesen werden, daher wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>The catalog table has no column named %1, so the books cannot be exported. Ask your administrator to add it.</source>
        <translation>Die Katalogtabelle hat keine Spalte namens %1, daher können die Bücher nicht exportiert werden. Bitten Sie Ihren Administrator, sie hinzuzufügen.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while exporting, so no file was written.</source>
        <translation>Die Verbindung zum Server ging während des Exports verloren, daher wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>The books could not be exported, because %1. No file was written.</source>
        <translation>Die Bücher konnten nicht exportiert werden, weil %1. Es wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>it is not there</source>
        <extracomment>Why a file could not be opened.</extracomment>
        <translation>sie ist nicht vorhanden</translation>
    </message>
    <message>
        <source>there is no permission to read it</source>
        <translation>die Berechtigung zum Lesen fehlt</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>The file is not a CSV file: line %1 does not hold text.</source>
        <translation>Die Datei ist keine CSV-Datei: Zeile %1 enthält keinen Text.</translation>
    </message>
    <message>
        <source>The file is not a CSV file: line %1 has a quote where none can be (within a value that does not begin with one, or after the quote that ends a value).</source>
        <translation>Die Datei ist keine CSV-Datei: Zeile %1 enthält ein Anführungszeichen, wo keines stehen kann (in einem Wert, der nicht mit einem beginnt, oder nach dem Anführungszeichen, das einen Wert beendet).</translation>
    </message>
    <message>
        <source>The file is not a CSV file: the quote that opens a value on line %1 is never closed.</source>
        <translation>Die Datei ist keine CSV-Datei: Das Anführungszeichen, das in Zeile %1 einen Wert öffnet, wird nie geschlossen.</translation>
    </message>
    <message>
        <source>The file is not a CSV file: the row on line %1 is longer than any catalog can take.</source>
        <translation>Die Datei ist keine CSV-Datei: Die Zeile %1 ist länger, als ein Katalog aufnehmen kann.</translation>
    </message>
    <message>
        <source>The file could not be read to its end.</source>
        <translation>Die Datei konnte nicht bis zum Ende gelesen werden.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>The file has no column named %1. Its first line must name the book columns: %2.</source>
        <extracomment>%1 is a column&apos;s name and %2 the list of them, which the file must use as they are.</extracomment>
        <translation>Die Datei hat keine Spalte namens %1. Ihre erste Zeile muss die Buchspalten nennen: %2.</translation>
    </message>
    <message>
        <source>The first line of the file names the column %1 twice.</source>
        <translation>Die erste Zeile der Datei nennt die Spalte %1 zweimal.</translation>
    </message>
    <message>
        <source>A book with this ISBN already exists!</source>
        <translation>Ein Buch mit dieser ISBN ist bereits vorhanden!</translation>
    </message>
    <message>
        <source>The file could not be opened: %1.</source>
        <translation>Die Datei konnte nicht geöffnet werden: %1.</translation>
    </message>
    <message>
        <source>The file holds no books: it has no rows after its first line.</source>
        <translation>Die Datei enthält keine Bücher: Nach ihrer ersten Zeile folgen keine Zeilen.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while importing, so nothing was imported.</source>
        <translation>Die Verbindung zum Server ging während des Imports verloren, daher wurde nichts importiert.</translation>
    </message>
    <message>
        <source>Since the file was checked, another user has added a book with the ISBN of line %1, so nothing was imported. Import the file again to see which rows cannot be imported now.</source>
        <translation>Seit die Datei geprüft wurde, hat ein anderer Benutzer ein Buch mit der ISBN aus Zeile %1 hinzugefügt, daher wurde nichts importiert. Importieren Sie die Datei erneut, um zu sehen, welche Zeilen sich jetzt nicht importieren lassen.</translation>
    </message>
    <message>
        <source>The catalog refused the books, so nothing was imported.</source>
        <translation>Der Katalog hat die Bücher abgelehnt, daher wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The catalog already holds a book with the title or the ISBN of line %1, so nothing was imported.</source>
        <translation>Der Katalog enthält bereits ein Buch mit dem Titel oder der ISBN aus Zeile %1, daher wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The catalog cannot hold a value of line %1 in its column, so nothing was imported.</source>
        <translation>Der Katalog kann einen Wert aus Zeile %1 nicht in seiner Spalte aufnehmen, daher wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The file has changed since it was checked, so nothing was imported. Import it again.</source>
        <translation>Die Datei hat sich geändert, seit sie geprüft wurde, daher wurde nichts importiert. Importieren Sie sie erneut.</translation>
    </message>
    <message>
        <source>Another new book is being saved just now, so nothing was imported. Import the file again in a moment.</source>
        <translation>Gerade wird ein anderes neues Buch gespeichert, daher wurde nichts importiert. Importieren Sie die Datei gleich noch einmal.</translation>
    </message>
    <message>
        <source>The file could not be opened again: %1, so nothing was imported.</source>
        <translation>Die Datei konnte nicht erneut geöffnet werden: %1, daher wurde nichts importiert.</translation>
    </message>
    <message>
        <source>the file it came from could not be opened again: %1</source>
        <extracomment>Why the refused rows could not be saved.</extracomment>
        <translation>die Datei, aus der sie stammen, nicht erneut geöffnet werden konnte: %1</translation>
    </message>
    <message>
        <source>the file it came from has changed since it was checked</source>
        <translation>die Datei, aus der sie stammen, sich seit der Prüfung geändert hat</translation>
    </message>
    <message>
        <source>Is MySQL server running?</source>
        <translation>Läuft der MySQL-Server?</translation>
    </message>
    <message>
        <source>Unable to connect to server!</source>
        <translation>Keine Verbindung zum Server möglich!</translation>
    </message>
    <message>
        <source>Does database exist?</source>
        <translation>Gibt es die Datenbank?</translation>
    </message>
    <message>
        <source>Database selection failed!</source>
        <translation>Auswahl der Datenbank fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Erfolgreich!</translation>
    </message>
    <message>
        <source>Record Deletion</source>
        <translation>Datensatz löschen</translation>
    </message>
    <message>
        <source>Export Books</source>
        <translation>Bücher exportieren</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)|*.csv|All Files (*)|*||</source>
        <extracomment>The file dialog&apos;s filters: a name, &quot;|&quot;, the patterns, &quot;|&quot;, and so on; only the names are translated.</extracomment>
        <translation>CSV-Dateien (*.csv)|*.csv|Alle Dateien (*)|*||</translation>
    </message>
    <message numerus="yes">
        <source>%n books were exported to %1.</source>
        <comment>%n book was exported to %1.</comment>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>
            <numerusform>%n Buch wurde nach %1 exportiert.</numerusform>
            <numerusform>%n Bücher wurden nach %1 exportiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>The export was cancelled, so no file was written.</source>
        <translation>Der Export wurde abgebrochen, daher wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>Import Books</source>
        <translation>Bücher importieren</translation>
    </message>
    <message numerus="yes">
        <source>The columns %1 are not book columns and are ignored.</source>
        <comment>The column %1 is not a book column and is ignored.</comment>
        <extracomment>%1 is the columns&apos; names, each in quotes.</extracomment>
        <translation>
            <numerusform>Die Spalte %1 ist keine Buchspalte und wird übergangen.</numerusform>
            <numerusform>Die Spalten %1 sind keine Buchspalten und werden übergangen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n rows cannot.</source>
        <comment>%1, %n row cannot.</comment>
        <extracomment>%1 is &quot;N rows of the file can be imported&quot;.</extracomment>
        <translation>
            <numerusform>%1, %n Zeile nicht.</numerusform>
            <numerusform>%1, %n Zeilen nicht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows of the file can be imported</source>
        <comment>%n row of the file can be imported</comment>
        <translation>
            <numerusform>%n Zeile der Datei kann importiert werden</numerusform>
            <numerusform>%n Zeilen der Datei können importiert werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1, &quot;%2&quot;: %3</source>
        <extracomment>%1 is the line&apos;s number, %2 the book&apos;s title and %3 why the row cannot be imported.</extracomment>
        <translation>Zeile %1, „%2“: %3</translation>
    </message>
    <message numerus="yes">
        <source>... and %n rows more; save the refused rows to see them all.</source>
        <comment>... and %n row more; save the refused rows to see them all.</comment>
        <translation>
            <numerusform>... und %n weitere Zeile; speichern Sie die abgelehnten Zeilen, um alle zu sehen.</numerusform>
            <numerusform>... und %n weitere Zeilen; speichern Sie die abgelehnten Zeilen, um alle zu sehen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The import was cancelled, so nothing was imported.</source>
        <translation>Der Import wurde abgebrochen, daher wurde nichts importiert.</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Save Refused Rows...</source>
        <translation>Abgelehnte Zeilen &amp;speichern...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save Refused Rows</source>
        <translation>Abgelehnte Zeilen speichern</translation>
    </message>
    <message>
        <source>The refused rows could not be saved, because %1.</source>
        <translation>Die abgelehnten Zeilen konnten nicht gespeichert werden, weil %1.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while the books were being committed, so it is not known whether they were imported. Press Reload once the server can be reached to see.</source>
        <translation>Die Verbindung zum Server ging verloren, während die Bücher festgeschrieben wurden, daher ist nicht bekannt, ob sie importiert wurden. Klicken Sie auf „Neu laden“, sobald der Server erreichbar ist, um es zu sehen.</translation>
    </message>
    <message numerus="yes">
        <source>%1; %n rows of the file were not.</source>
        <comment>%1; %n row of the file was not.</comment>
        <extracomment>%1 is &quot;N books were imported&quot;.</extracomment>
        <translation>
            <numerusform>%1; %n Zeile der Datei nicht.</numerusform>
            <numerusform>%1; %n Zeilen der Datei nicht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n books were imported</source>
        <comment>%n book was imported</comment>
        <translation>
            <numerusform>%n Buch wurde importiert</numerusform>
            <numerusform>%n Bücher wurden importiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This row has %n values, but the first line names %1 columns.</source>
        <comment>This row has %n value, but the first line names %1 columns.</comment>
        <extracomment>%1 is eleven or more.</extracomment>
        <translation>
            <numerusform>Diese Zeile hat %n Wert, aber die erste Zeile nennt %1 Spalten.</numerusform>
            <numerusform>Diese Zeile hat %n Werte, aber die erste Zeile nennt %1 Spalten.</numerusform>
        </translation>
    </message>
    <message>
        <source>The row on line %1 has the same ISBN.</source>
        <translation>Die Zeile %1 hat dieselbe ISBN.</translation>
    </message>
    <message>
        <source>The catalog table has no column named %1, so the book cannot be opened. Ask your administrator to add it.</source>
        <translation>Die Katalogtabelle hat keine Spalte namens %1, daher kann das Buch nicht geöffnet werden. Bitten Sie Ihren Administrator, sie hinzuzufügen.</translation>
    </message>
    <message>
        <source>Opening a Record</source>
        <translation>Datensatz öffnen</translation>
    </message>
    <message>
        <source>there is no permission to write in that folder</source>
        <translation>die Berechtigung fehlt, in diesen Ordner zu schreiben</translation>
    </message>
    <message>
        <source>there is no room left on the disk</source>
        <translation>auf dem Datenträger kein Platz mehr ist</translation>
    </message>
    <message>
        <source>that folder cannot be written to</source>
        <translation>in diesen Ordner nicht geschrieben werden kann</translation>
    </message>
    <message>
        <source>that folder does not exist</source>
        <translation>dieser Ordner nicht existiert</translation>
    </message>
    <message>
        <source>a folder of that name is there</source>
        <translation>ein Ordner dieses Namens vorhanden ist</translation>
    </message>
    <message>
        <source>the system reported: %1</source>
        <translation>das System meldete: %1</translation>
    </message>
    <message>
        <source>Input Error!</source>
        <translation>Eingabefehler!</translation>
    </message>
    <message>
        <source>The title of an opened book cannot be changed. Press Reload and then Save to add it as a new book; your input stays in the form.</source>
        <translation>Der Titel eines geöffneten Buchs kann nicht geändert werden. Klicken Sie auf „Neu laden“ und dann auf „Speichern“, um es als neues Buch hinzuzufügen; Ihre Eingaben bleiben im Formular.</translation>
    </message>
    <message>
        <source>Editing a Record</source>
        <translation>Datensatz bearbeiten</translation>
    </message>
    <message>
        <source>Another new book is being saved just now, so this one was not saved. Press Save again.</source>
        <translation>Gerade wird ein anderes neues Buch gespeichert, daher wurde dieses nicht gespeichert. Klicken Sie erneut auf „Speichern“.</translation>
    </message>
    <message>
        <source>New Record Addition</source>
        <translation>Neuer Datensatz</translation>
    </message>
    <message>
        <source>The record was not saved.</source>
        <translation>Der Datensatz wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>Duplicate ISBN Check</source>
        <translation>Prüfung auf doppelte ISBN</translation>
    </message>
    <message>
        <source>Another save of a book with this title or ISBN reached the catalog at the same moment, so this one was not saved. Your input is still in the form: press Save again.</source>
        <translation>Im selben Moment hat ein anderes Speichern eines Buchs mit diesem Titel oder dieser ISBN den Katalog erreicht, daher wurde dieses nicht gespeichert. Ihre Eingaben sind noch im Formular: Klicken Sie erneut auf „Speichern“.</translation>
    </message>
    <message>
        <source>No book with this title is in the catalog any more, so nothing was saved. Press Reload and then Save to add it as a new book.</source>
        <translation>Es ist kein Buch mit diesem Titel mehr im Katalog, daher wurde nichts gespeichert. Klicken Sie auf „Neu laden“ und dann auf „Speichern“, um es als neues Buch hinzuzufügen.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while saving, so it is not known whether the book was saved. Your input is still in the form: press Save again once the server can be reached.</source>
        <translation>Die Verbindung zum Server ging beim Speichern verloren, daher ist nicht bekannt, ob das Buch gespeichert wurde. Ihre Eingaben sind noch im Formular: Klicken Sie erneut auf „Speichern“, sobald der Server erreichbar ist.</translation>
    </message>
    <message>
        <source>Save Outcome Unknown</source>
        <translation>Ergebnis des Speicherns unbekannt</translation>
    </message>
    <message>
        <source>Please enter Login ID!</source>
        <translation>Bitte geben Sie den Benutzernamen ein!</translation>
    </message>
    <message>
        <source>All input fields cannot be blank!</source>
        <translation>Keines der Eingabefelder darf leer sein!</translation>
    </message>
    <message>
        <source>Title, Author and Publisher maximum length 80 only!</source>
        <translation>Titel, Autor und Verlag dürfen höchstens 80 Zeichen lang sein!</translation>
    </message>
    <message>
        <source>Store, Category and Location maximum length 40 only!</source>
        <translation>Geschäft, Kategorie und Standort dürfen höchstens 40 Zeichen lang sein!</translation>
    </message>
    <message>
        <source>Notes maximum length 1024 only!</source>
        <translation>Bemerkungen dürfen höchstens 1024 Zeichen lang sein!</translation>
    </message>
    <message>
        <source>Price must be numeric!</source>
        <translation>Der Preis muss eine Zahl sein!</translation>
    </message>
    <message>
        <source>Date format is YYYY:MM:DD!</source>
        <translation>Das Datumsformat ist JJJJ:MM:TT!</translation>
    </message>
    <message>
        <source>The list of titles could not be read from the server.</source>
        <translation>Die Liste der Titel konnte nicht vom Server gelesen werden.</translation>
    </message>
    <message>
        <source>Reading the Catalog</source>
        <translation>Katalog lesen</translation>
    </message>
    <message>
        <source>Please enter a search string!</source>
        <translation>Bitte geben Sie einen Suchbegriff ein!</translation>
    </message>
    <message>
        <source>No item selected!</source>
        <translation>Kein Eintrag ausgewählt!</translation>
    </message>
    <message>
        <source>Item Selection Error</source>
        <translation>Fehler bei der Auswahl</translation>
    </message>
    <message>
        <source>Reading and checking the file...</source>
        <translation>Die Datei wird gelesen und geprüft...</translation>
    </message>
    <message>
        <source>Importing the books...</source>
        <translation>Die Bücher werden importiert...</translation>
    </message>
    <message>
        <source>Exporting the books: %1 so far...</source>
        <translation>Die Bücher werden exportiert: bisher %1...</translation>
    </message>
    <message>
        <source>Tomaret Version 2.0</source>
        <translation>Tomaret Version 2.0</translation>
    </message>
    <message>
        <source>Copyright (C) the Tomaret developers</source>
        <translation>Copyright (C) die Tomaret-Entwickler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This an example program that shows how to</source>
        <extracomment>A sentence over two lines: this is its first half, which the next line ends.</extracomment>
        <translation>Dies ist ein Beispielprogramm, das zeigt, wie man</translation>
    </message>
    <message>
        <source>write client programs for MySQL.</source>
        <extracomment>The end of the sentence that the line before begins.</extracomment>
        <translation>Client-Programme für MySQL schreibt.</translation>
    </message>
    <message>
        <source>Visit https://tomaret.example/</source>
        <translation>Besuchen Sie https://tomaret.example/</translation>
    </message>
    <message>
        <source>About tomaret</source>
        <translation>Über tomaret</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Anmelden</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Login ID:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>List of Records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source>Book Details</source>
        <translation>Angaben zum Buch</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Date Purchased:</source>
        <translation>Kaufdatum:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Preis:</translation>
    </message>
    <message>
        <source>Store:</source>
        <translation>Geschäft:</translation>
    </message>
    <message>
        <source>Author(s):</source>
        <translation>Autor(en):</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Verlag:</translation>
    </message>
    <message>
        <source>ISBN:</source>
        <translation>ISBN:</translation>
    </message>
    <message>
        <source>Catalog No.:</source>
        <translation>Katalognr.:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Standort:</translation>
    </message>
    <message>
        <source>Remarks:</source>
        <translation>Bemerkungen:</translation>
    </message>
    <message>
        <source>Format is YYYY-MM-DD</source>
        <translation>Format: JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>&amp;Import Books...</source>
        <translation>Bücher &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Export Books...</source>
        <translation>Bücher &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Logout</source>
        <translation>Ab&amp;melden</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Contents	F1</source>
        <translation>Inhalt	F1</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programm</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Search titles beginning with</source>
        <translation>Titel suchen, die beginnen mit</translation>
    </message>
    <message>
        <source>Usage: tomaret [--help | --version]

Tomaret keeps a catalog of books in a MySQL or MariaDB database, on this
computer or on a shared server. Log in with your database account, list and
search the titles, open a book to see its eleven fields, and add, change or
delete books.
Help &gt; Contents (F1) opens the user guide.

Tomaret works on the table tomaret_info in the database MyData. Unless an
option file names another server, that is the server on &quot;localhost&quot;, which
it reaches through a Unix socket: the client library&apos;s default one, or the
one that the environment variable MYSQL_UNIX_PORT names:

    MYSQL_UNIX_PORT=/path/to/mysqld.sock tomaret

Another server, here or across the network, is named in the standard MariaDB
option files (host, port, socket, ssl-* and connect-timeout in the groups
[client], [client-server], [client-mariadb] and [tomaret] of /etc/my.cnf,
/etc/mysql/my.cnf, $MYSQL_HOME/my.cnf and ~/.my.cnf); MYSQL_UNIX_PORT wins
over a socket that a system-wide file names. An ssl-* setting there makes TLS
a must, with the server&apos;s certificate checked.

Options:
  --help     show this text and end
  --version  show the version and end
</source>
        <translation>Aufruf: tomaret [--help | --version]

Tomaret verwaltet einen Bücherkatalog in einer MySQL- oder MariaDB-Datenbank,
auf diesem Rechner oder auf einem gemeinsam genutzten Server. Melden Sie sich
mit Ihrem Datenbankkonto an, listen und durchsuchen Sie die Titel, öffnen Sie
ein Buch, um seine elf Felder zu sehen, und fügen Sie Bücher hinzu, ändern oder
löschen Sie sie.
Hilfe &gt; Inhalt (F1) öffnet das Benutzerhandbuch.

Tomaret arbeitet mit der Tabelle tomaret_info in der Datenbank MyData. Sofern
keine Optionsdatei einen anderen Server nennt, ist das der Server auf
&quot;localhost&quot;, den es über einen Unix-Socket erreicht: den Standard-Socket der
Client-Bibliothek oder den, den die Umgebungsvariable MYSQL_UNIX_PORT nennt:

    MYSQL_UNIX_PORT=/path/to/mysqld.sock tomaret

Ein anderer Server, hier oder im Netzwerk, wird in den üblichen MariaDB-
Optionsdateien genannt (host, port, socket, ssl-* und connect-timeout in den
Gruppen [client], [client-server], [client-mariadb] und [tomaret] von
/etc/my.cnf, /etc/mysql/my.cnf, $MYSQL_HOME/my.cnf und ~/.my.cnf);
MYSQL_UNIX_PORT hat Vorrang vor einem Socket, den eine systemweite Datei nennt.
Eine ssl-*-Einstellung dort macht TLS zur Pflicht, und das Zertifikat des
Servers wird geprüft.

Optionen:
  --help     diesen Text anzeigen und beenden
  --version  die Version anzeigen und beenden
</translation>
    </message>
    <message>
        <source>%1: cannot open a window: no display could be reached (is DISPLAY set?)</source>
        <extracomment>%1 is the program&apos;s name.</extracomment>
        <translation>%1: Es kann kein Fenster geöffnet werden: Keine Anzeige erreichbar (ist DISPLAY gesetzt?)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Größe ändern</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Ma&amp;ximieren</translation>
    </message>
    <message>
        <source>&amp;Close	Alt+F4</source>
        <extracomment>The key after the tab stays as it is.</extracomment>
        <translation>&amp;Schließen	Alt+F4</translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>%1 ist bereits vorhanden. Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>&amp;About tomaret...</source>
        <translation>&amp;Über tomaret...</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>The books are more than the cluster takes in one transaction (%1), so nothing was imported. Import the file in smaller parts, or ask your administrator to raise the setting.</source>
        <extracomment>%1 is the limit, such as &quot;at most 200 rows, its setting wsrep_max_ws_rows&quot;.</extracomment>
        <translation>Die Bücher sind mehr, als der Cluster in einer Transaktion aufnimmt (%1), daher wurde nichts importiert. Importieren Sie die Datei in kleineren Teilen, oder bitten Sie Ihren Administrator, die Einstellung zu erhöhen.</translation>
    </message>
    <message numerus="yes">
        <source>at most %n rows, its setting wsrep_max_ws_rows</source>
        <comment>at most %n row, its setting wsrep_max_ws_rows</comment>
        <translation>
            <numerusform>höchstens %n Zeile, seine Einstellung wsrep_max_ws_rows</numerusform>
            <numerusform>höchstens %n Zeilen, seine Einstellung wsrep_max_ws_rows</numerusform>
        </translation>
    </message>
    <message>
        <source>its setting wsrep_max_ws_rows</source>
        <translation>seine Einstellung wsrep_max_ws_rows</translation>
    </message>
    <message>
        <source>at most %1 of changes, its setting wsrep_max_ws_size</source>
        <translation>höchstens %1 an Änderungen, seine Einstellung wsrep_max_ws_size</translation>
    </message>
    <message>
        <source>its setting wsrep_max_ws_size</source>
        <translation>seine Einstellung wsrep_max_ws_size</translation>
    </message>
    <message>
        <source>The server refused this Login ID and password.</source>
        <translation>Der Server hat diesen Benutzernamen und dieses Passwort abgelehnt.</translation>
    </message>
    <message>
        <source>First %1 of more than %2 titles: search to find the others</source>
        <translation>Die ersten %1 von mehr als %2 Titeln: Suchen Sie, um die übrigen zu finden</translation>
    </message>
    <message>
        <source>First %1 of %2 titles: search to find the others</source>
        <translation>Die ersten %1 von %2 Titeln: Suchen Sie, um die übrigen zu finden</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL, version 3 or later.</source>
        <translation>Freie Software unter der GNU GPL, Version 3 oder neuer.</translation>
    </message>
    <message>
        <source>License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Lizenz GPLv3+: GNU GPL Version 3 oder neuer &lt;https://gnu.org/licenses/gpl.html&gt;.
Dies ist freie Software: Sie dürfen sie ändern und weitergeben.
Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.
</translation>
    </message>
</context>
</TS>
