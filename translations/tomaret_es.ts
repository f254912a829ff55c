<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>UserText</name>
    <message>
        <source>The books could not be exported, because %1.</source>
        <translation>No se pudieron exportar los libros porque %1.</translation>
    </message>
    <message>
        <source>The books could not be read from the catalog, so no file was written.</source>
        <translation>No se pudieron leer los libros del catálogo, así que no se escribió ningún archivo.</translation>
    </message>
    <message>
        <source>The catalog table has no column named %1, so the books cannot be exported. Ask your administrator to add it.</source>
        <translation>La tabla del catálogo no tiene ninguna columna llamada %1, así que no se pueden exportar los libros. Pida a su administrador que la añada.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while exporting, so no file was written.</source>
        <translation>Se perdió la conexión con el servidor durante la exportación, así que no se escribió ningún archivo.</translation>
    </message>
    <message>
        <source>The books could not be exported, because %1. No file was written.</source>
        <translation>No se pudieron exportar los libros porque %1. No se escribió ningún archivo.</translation>
    </message>
    <message>
        <source>it is not there</source>
        <extracomment>Why a file could not be opened.</extracomment>
        <translation>no existe</translation>
    </message>
    <message>
        <source>there is no permission to read it</source>
        <translation>no hay permiso para leerlo</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>The file is not a CSV file: line %1 does not hold text.</source>
        <translation>El archivo no es un archivo CSV: la línea %1 no contiene texto.</translation>
    </message>
    <message>
        <source>The file is not a CSV file: line %1 has a quote where none can be (within a value that does not begin with one, or after the quote that ends a value).</source>
        <translation>El archivo no es un archivo CSV: la línea %1 tiene unas comillas donde no puede haberlas (dentro de un valor que no empieza con ellas, o después de las comillas que cierran un valor).</translation>
    </message>
    <message>
        <source>The file is not a CSV file: the quote that opens a value on line %1 is never closed.</source>
        <translation>El archivo no es un archivo CSV: las comillas que abren un valor en la línea %1 nunca se cierran.</translation>
    </message>
    <message>
        <source>The file is not a CSV file: the row on line %1 is longer than any catalog can take.</source>
        <translation>El archivo no es un archivo CSV: la fila de la línea %1 es más larga de lo que cabe en un catálogo.</translation>
    </message>
    <message>
        <source>The file could not be read to its end.</source>
        <translation>No se pudo leer el archivo hasta el final.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>El archivo está vacío.</translation>
    </message>
    <message>
        <source>The file has no column named %1. Its first line must name the book columns: %2.</source>
        <extracomment>%1 is a column&apos;s name and %2 the list of them, which the file must use as they are.</extracomment>
        <translation>El archivo no tiene ninguna columna llamada %1. Su primera línea debe nombrar las columnas de los libros: %2.</translation>
    </message>
    <message>
        <source>The first line of the file names the column %1 twice.</source>
        <translation>La primera línea del archivo nombra dos veces la columna %1.</translation>
    </message>
    <message>
        <source>A book with this ISBN already exists!</source>
        <translation>¡Ya existe un libro con este ISBN!</translation>
    </message>
    <message>
        <source>The file could not be opened: %1.</source>
        <translation>No se pudo abrir el archivo: %1.</translation>
    </message>
    <message>
        <source>The file holds no books: it has no rows after its first line.</source>
        <translation>El archivo no contiene libros: no tiene filas después de la primera línea.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while importing, so nothing was imported.</source>
        <translation>Se perdió la conexión con el servidor durante la importación, así que no se importó nada.</translation>
    </message>
    <message>
        <source>Since the file was checked, another user has added a book with the ISBN of line %1, so nothing was imported. Import the file again to see which rows cannot be imported now.</source>
        <translation>Desde que se comprobó el archivo, otro usuario ha añadido un libro con el ISBN de la línea %1, así que no se importó nada. Vuelva a importar el archivo para ver qué filas no se pueden importar ahora.</translation>
    </message>
    <message>
        <source>The catalog refused the books, so nothing was imported.</source>
        <translation>El catálogo rechazó los libros, así que no se importó nada.</translation>
    </message>
    <message>
        <source>The catalog already holds a book with the title or the ISBN of line %1, so nothing was imported.</source>
        <translation>El catálogo ya contiene un libro con el título o el ISBN de la línea %1, así que no se importó nada.</translation>
    </message>
    <message>
        <source>The catalog cannot hold a value of line %1 in its column, so nothing was imported.</source>
        <translation>El catálogo no puede guardar un valor de la línea %1 en su columna, así que no se importó nada.</translation>
    </message>
    <message>
        <source>The file has changed since it was checked, so nothing was imported. Import it again.</source>
        <translation>El archivo ha cambiado desde que se comprobó, así que no se importó nada. Vuelva a importarlo.</translation>
    </message>
    <message>
        <source>Another new book is being saved just now, so nothing was imported. Import the file again in a moment.</source>
        <translation>Ahora mismo se está guardando otro libro nuevo, así que no se importó nada. Vuelva a importar el archivo dentro de un momento.</translation>
    </message>
    <message>
        <source>The file could not be opened again: %1, so nothing was imported.</source>
        <translation>No se pudo volver a abrir el archivo: %1, así que no se importó nada.</translation>
    </message>
    <message>
        <source>the file it came from could not be opened again: %1</source>
        <extracomment>Why the refused rows could not be saved.</extracomment>
        <translation>no se pudo volver a abrir el archivo del que proceden: %1</translation>
    </message>
    <message>
        <source>the file it came from has changed since it was checked</source>
        <translation>el archivo del que proceden ha cambiado desde que se comprobó</translation>
    </message>
    <message>
        <source>Is MySQL server running?</source>
        <translation>¿Está en marcha el servidor MySQL?</translation>
    </message>
    <message>
        <source>Unable to connect to server!</source>
        <translation>¡No se puede conectar con el servidor!</translation>
    </message>
    <message>
        <source>Does database exist?</source>
        <translation>¿Existe la base de datos?</translation>
    </message>
    <message>
        <source>Database selection failed!</source>
        <translation>¡No se pudo seleccionar la base de datos!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>¡Hecho!</translation>
    </message>
    <message>
        <source>Record Deletion</source>
        <translation>Eliminación de un registro</translation>
    </message>
    <message>
        <source>Export Books</source>
        <translation>Exportar libros</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)|*.csv|All Files (*)|*||</source>
        <extracomment>The file dialog&apos;s filters: a name, &quot;|&quot;, the patterns, &quot;|&quot;, and so on; only the names are translated.</extracomment>
        <translation>Archivos CSV (*.csv)|*.csv|Todos los archivos (*)|*||</translation>
    </message>
    <message numerus="yes">
        <source>%n books were exported to %1.</source>
        <comment>%n book was exported to %1.</comment>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>
            <numerusform>Se exportó %n libro a %1.</numerusform>
            <numerusform>Se exportaron %n libros a %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The export was cancelled, so no file was written.</source>
        <translation>Se canceló la exportación, así que no se escribió ningún archivo.</translation>
    </message>
    <message>
        <source>Import Books</source>
        <translation>Importar libros</translation>
    </message>
    <message numerus="yes">
        <source>The columns %1 are not book columns and are ignored.</source>
        <comment>The column %1 is not a book column and is ignored.</comment>
        <extracomment>%1 is the columns&apos; names, each in quotes.</extracomment>
        <translation>
            <numerusform>La columna %1 no es una columna de libro y se omite.</numerusform>
            <numerusform>Las columnas %1 no son columnas de libro y se omiten.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n rows cannot.</source>
        <comment>%1, %n row cannot.</comment>
        <extracomment>%1 is &quot;N rows of the file can be imported&quot;.</extracomment>
        <translation>
            <numerusform>%1; %n fila no.</numerusform>
            <numerusform>%1; %n filas no.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows of the file can be imported</source>
        <comment>%n row of the file can be imported</comment>
        <translation>
            <numerusform>Se puede importar %n fila del archivo</numerusform>
            <numerusform>Se pueden importar %n filas del archivo</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1, &quot;%2&quot;: %3</source>
        <extracomment>%1 is the line&apos;s number, %2 the book&apos;s title and %3 why the row cannot be imported.</extracomment>
        <translation>Línea %1, «%2»: %3</translation>
    </message>
    <message numerus="yes">
        <source>... and %n rows more; save the refused rows to see them all.</source>
        <comment>... and %n row more; save the refused rows to see them all.</comment>
        <translation>
            <numerusform>... y %n fila más; guarde las filas rechazadas para verlas todas.</numerusform>
            <numerusform>... y %n filas más; guarde las filas rechazadas para verlas todas.</numerusform>
        </translation>
    </message>
    <message>
        <source>The import was cancelled, so nothing was imported.</source>
        <translation>Se canceló la importación, así que no se importó nada.</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>&amp;Save Refused Rows...</source>
        <translation>&amp;Guardar filas rechazadas...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Save Refused Rows</source>
        <translation>Guardar filas rechazadas</translation>
    </message>
    <message>
        <source>The refused rows could not be saved, because %1.</source>
        <translation>No se pudieron guardar las filas rechazadas porque %1.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while the books were being committed, so it is not known whether they were imported. Press Reload once the server can be reached to see.</source>
        <translation>Se perdió la conexión con el servidor mientras se confirmaban los libros, así que no se sabe si se importaron. Pulse «Recargar» cuando se pueda acceder al servidor para comprobarlo.</translation>
    </message>
    <message numerus="yes">
        <source>%1; %n rows of the file were not.</source>
        <comment>%1; %n row of the file was not.</comment>
        <extracomment>%1 is &quot;N books were imported&quot;.</extracomment>
        <translation>
            <numerusform>%1; %n fila del archivo no.</numerusform>
            <numerusform>%1; %n filas del archivo no.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n books were imported</source>
        <comment>%n book was imported</comment>
        <translation>
            <numerusform>Se importó %n libro</numerusform>
            <numerusform>Se importaron %n libros</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This row has %n values, but the first line names %1 columns.</source>
        <comment>This row has %n value, but the first line names %1 columns.</comment>
        <extracomment>%1 is eleven or more.</extracomment>
        <translation>
            <numerusform>Esta fila tiene %n valor, pero la primera línea nombra %1 columnas.</numerusform>
            <numerusform>Esta fila tiene %n valores, pero la primera línea nombra %1 columnas.</numerusform>
        </translation>
    </message>
    <message>
        <source>The row on line %1 has the same ISBN.</source>
        <translation>La fila de la línea %1 tiene el mismo ISBN.</translation>
    </message>
    <message>
        <source>The catalog table has no column named %1, so the book cannot be opened. Ask your administrator to add it.</source>
        <translation>La tabla del catálogo no tiene ninguna columna llamada %1, así que no se puede abrir el libro. Pida a su administrador que la añada.</translation>
    </message>
    <message>
        <source>Opening a Record</source>
        <translation>Apertura de un registro</translation>
    </message>
    <message>
        <source>there is no permission to write in that folder</source>
        <translation>no hay permiso para escribir en esa carpeta</translation>
    </message>
    <message>
        <source>there is no room left on the disk</source>
        <translation>no queda espacio en el disco</translation>
    </message>
    <message>
        <source>that folder cannot be written to</source>
        <translation>no se puede escribir en esa carpeta</translation>
    </message>
    <message>
        <source>that folder does not exist</source>
        <translation>esa carpeta no existe</translation>
    </message>
    <message>
        <source>a folder of that name is there</source>
        <translation>ya hay una carpeta con ese nombre</translation>
    </message>
    <message>
        <source>the system reported: %1</source>
        <translation>el sistema informó: %1</translation>
    </message>
    <message>
        <source>Input Error!</source>
        <translation>¡Error de entrada!</translation>
    </message>
    <message>
        <source>The title of an opened book cannot be changed. Press Reload and then Save to add it as a new book; your input stays in the form.</source>
        <translation>No se puede cambiar el título de un libro abierto. Pulse «Recargar» y luego «Guardar» para añadirlo como libro nuevo; lo que ha escrito sigue en el formulario.</translation>
    </message>
    <message>
        <source>Editing a Record</source>
        <translation>Edición de un registro</translation>
    </message>
    <message>
        <source>Another new book is being saved just now, so this one was not saved. Press Save again.</source>
        <translation>Ahora mismo se está guardando otro libro nuevo, así que este no se guardó. Pulse «Guardar» de nuevo.</translation>
    </message>
    <message>
        <source>New Record Addition</source>
        <translation>Alta de un registro</translation>
    </message>
    <message>
        <source>The record was not saved.</source>
        <translation>No se guardó el registro.</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>Duplicate ISBN Check</source>
        <translation>Comprobación de ISBN duplicado</translation>
    </message>
    <message>
        <source>Another save of a book with this title or ISBN reached the catalog at the same moment, so this one was not saved. Your input is still in the form: press Save again.</source>
        <translation>Otro guardado de un libro con este título o ISBN llegó al catálogo en el mismo momento, así que este no se guardó. Lo que ha escrito sigue en el formulario: pulse «Guardar» de nuevo.</translation>
    </message>
    <message>
        <source>No book with this title is in the catalog any more, so nothing was saved. Press Reload and then Save to add it as a new book.</source>
        <translation>Ya no hay ningún libro con este título en el catálogo, así que no se guardó nada. Pulse «Recargar» y luego «Guardar» para añadirlo como libro nuevo.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while saving, so it is not known whether the book was saved. Your input is still in the form: press Save again once the server can be reached.</source>
        <translation>Se perdió la conexión con el servidor al guardar, así que no se sabe si el libro se guardó. Lo que ha escrito sigue en el formulario: pulse «Guardar» de nuevo cuando se pueda acceder al servidor.</translation>
    </message>
    <message>
        <source>Save Outcome Unknown</source>
        <translation>Resultado del guardado desconocido</translation>
    </message>
    <message>
        <source>Please enter Login ID!</source>
        <translation>¡Escriba el usuario!</translation>
    </message>
    <message>
        <source>All input fields cannot be blank!</source>
        <translation>¡Ningún campo puede quedar vacío!</translation>
    </message>
    <message>
        <source>Title, Author and Publisher maximum length 80 only!</source>
        <translation>¡Título, autor y editorial admiten 80 caracteres como máximo!</translation>
    </message>
    <message>
        <source>Store, Category and Location maximum length 40 only!</source>
        <translation>¡Tienda, categoría y ubicación admiten 40 caracteres como máximo!</translation>
    </message>
    <message>
        <source>Notes maximum length 1024 only!</source>
        <translation>¡Las observaciones admiten 1024 caracteres como máximo!</translation>
    </message>
    <message>
        <source>Price must be numeric!</source>
        <translation>¡El precio debe ser un número!</translation>
    </message>
    <message>
        <source>Date format is YYYY:MM:DD!</source>
        <translation>¡El formato de fecha es AAAA:MM:DD!</translation>
    </message>
    <message>
        <source>The list of titles could not be read from the server.</source>
        <translation>No se pudo leer la lista de títulos del servidor.</translation>
    </message>
    <message>
        <source>Reading the Catalog</source>
        <translation>Lectura del catálogo</translation>
    </message>
    <message>
        <source>Please enter a search string!</source>
        <translation>¡Escriba un texto para buscar!</translation>
    </message>
    <message>
        <source>No item selected!</source>
        <translation>¡No hay ningún elemento seleccionado!</translation>
    </message>
    <message>
        <source>Item Selection Error</source>
        <translation>Error de selección</translation>
    </message>
    <message>
        <source>Reading and checking the file...</source>
        <translation>Leyendo y comprobando el archivo...</translation>
    </message>
    <message>
        <source>Importing the books...</source>
        <translation>Importando los libros...</translation>
    </message>
    <message>
        <source>Exporting the books: %1 so far...</source>
        <translation>Exportando los libros: %1 hasta ahora...</translation>
    </message>
    <message>
        <source>Tomaret Version 2.0</source>
        <translation>Tomaret versión 2.0</translation>
    </message>
    <message>
        <source>Copyright (C) the Tomaret developers</source>
        <translation>Copyright (C) los desarrolladores de Tomaret</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>This an example program that shows how to</source>
        <extracomment>A sentence over two lines: this is its first half, which the next line ends.</extracomment>
        <translation>Este es un programa de ejemplo que muestra cómo</translation>
    </message>
    <message>
        <source>write client programs for MySQL.</source>
        <extracomment>The end of the sentence that the line before begins.</extracomment>
        <translation>escribir programas cliente para MySQL.</translation>
    </message>
    <message>
        <source>Visit https://tomaret.example/</source>
        <translation>Visite https://tomaret.example/</translation>
    </message>
    <message>
        <source>About tomaret</source>
        <translation>Acerca de tomaret</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recargar</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Entrar</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Login ID:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>List of Records</source>
        <translation>Lista de registros</translation>
    </message>
    <message>
        <source>Book Details</source>
        <translation>Datos del libro</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Título:</translation>
    </message>
    <message>
        <source>Date Purchased:</source>
        <translation>Fecha de compra:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Precio:</translation>
    </message>
    <message>
        <source>Store:</source>
        <translation>Tienda:</translation>
    </message>
    <message>
        <source>Author(s):</source>
        <translation>Autor(es):</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Editorial:</translation>
    </message>
    <message>
        <source>ISBN:</source>
        <translation>ISBN:</translation>
    </message>
    <message>
        <source>Catalog No.:</source>
        <translation>N.º de catálogo:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Categoría:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Ubicación:</translation>
    </message>
    <message>
        <source>Remarks:</source>
        <translation>Observaciones:</translation>
    </message>
    <message>
        <source>Format is YYYY-MM-DD</source>
        <translation>Formato: AAAA-MM-DD</translation>
    </message>
    <message>
        <source>&amp;Import Books...</source>
        <translation>&amp;Importar libros...</translation>
    </message>
    <message>
        <source>&amp;Export Books...</source>
        <translation>&amp;Exportar libros...</translation>
    </message>
    <message>
        <source>&amp;Logout</source>
        <translation>&amp;Cerrar sesión</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Contents	F1</source>
        <translation>Contenido	F1</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programa</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Search titles beginning with</source>
        <translation>Buscar títulos que empiecen por</translation>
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
        <translation>Uso: tomaret [--help | --version]

Tomaret lleva un catálogo de libros en una base de datos MySQL o MariaDB, en
este ordenador o en un servidor compartido. Inicie sesión con su cuenta de la
base de datos, liste y busque los títulos, abra un libro para ver sus once
campos, y añada, modifique o elimine libros.
Ayuda &gt; Contenido (F1) abre la guía del usuario.

Tomaret trabaja con la tabla tomaret_info de la base de datos MyData. Salvo que
un archivo de opciones indique otro servidor, es el servidor de &quot;localhost&quot;,
al que llega por un socket Unix: el predeterminado de la biblioteca cliente, o
el que indique la variable de entorno MYSQL_UNIX_PORT:

    MYSQL_UNIX_PORT=/path/to/mysqld.sock tomaret

Otro servidor, aquí o en la red, se indica en los archivos de opciones
habituales de MariaDB (host, port, socket, ssl-* y connect-timeout en los
grupos [client], [client-server], [client-mariadb] y [tomaret] de
/etc/my.cnf, /etc/mysql/my.cnf, $MYSQL_HOME/my.cnf y ~/.my.cnf);
MYSQL_UNIX_PORT prevalece sobre un socket que indique un archivo del sistema.
Un ajuste ssl-* en ellos hace obligatorio TLS, y se comprueba el certificado
del servidor.

Opciones:
  --help     muestra este texto y termina
  --version  muestra la versión y termina
</translation>
    </message>
    <message>
        <source>%1: cannot open a window: no display could be reached (is DISPLAY set?)</source>
        <extracomment>%1 is the program&apos;s name.</extracomment>
        <translation>%1: no se puede abrir una ventana: no se pudo acceder a ninguna pantalla (¿está definida DISPLAY?)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Mover</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Tamaño</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimizar</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>Ma&amp;ximizar</translation>
    </message>
    <message>
        <source>&amp;Close	Alt+F4</source>
        <extracomment>The key after the tab stays as it is.</extracomment>
        <translation>&amp;Cerrar	Alt+F4</translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>%1 ya existe. ¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>&amp;About tomaret...</source>
        <translation>&amp;Acerca de tomaret...</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>The books are more than the cluster takes in one transaction (%1), so nothing was imported. Import the file in smaller parts, or ask your administrator to raise the setting.</source>
        <extracomment>%1 is the limit, such as &quot;at most 200 rows, its setting wsrep_max_ws_rows&quot;.</extracomment>
        <translation>Los libros superan lo que el clúster admite en una transacción (%1), así que no se importó nada. Importe el archivo en partes más pequeñas, o pida a su administrador que aumente el ajuste.</translation>
    </message>
    <message numerus="yes">
        <source>at most %n rows, its setting wsrep_max_ws_rows</source>
        <comment>at most %n row, its setting wsrep_max_ws_rows</comment>
        <translation>
            <numerusform>como máximo %n fila, su ajuste wsrep_max_ws_rows</numerusform>
            <numerusform>como máximo %n filas, su ajuste wsrep_max_ws_rows</numerusform>
        </translation>
    </message>
    <message>
        <source>its setting wsrep_max_ws_rows</source>
        <translation>su ajuste wsrep_max_ws_rows</translation>
    </message>
    <message>
        <source>at most %1 of changes, its setting wsrep_max_ws_size</source>
        <translation>como máximo %1 de cambios, su ajuste wsrep_max_ws_size</translation>
    </message>
    <message>
        <source>its setting wsrep_max_ws_size</source>
        <translation>su ajuste wsrep_max_ws_size</translation>
    </message>
    <message>
        <source>The server refused this Login ID and password.</source>
        <translation>El servidor ha rechazado este usuario y esta contraseña.</translation>
    </message>
    <message>
        <source>First %1 of more than %2 titles: search to find the others</source>
        <translation>Primeros %1 de más de %2 títulos: busque para encontrar los demás</translation>
    </message>
    <message>
        <source>First %1 of %2 titles: search to find the others</source>
        <translation>Primeros %1 de %2 títulos: busque para encontrar los demás</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL, version 3 or later.</source>
        <translation>Software libre bajo la GPL de GNU, versión 3 o posterior.</translation>
    </message>
    <message>
        <source>License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Licencia GPLv3+: GPL de GNU versión 3 o posterior &lt;https://gnu.org/licenses/gpl.html&gt;.
Esto es software libre: usted es libre de cambiarlo y redistribuirlo.
No hay NINGUNA GARANTÍA, hasta donde lo permite la ley.
</translation>
    </message>
</context>
</TS>
