<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>UserText</name>
    <message>
        <source>The books could not be exported, because %1.</source>
        <translation>Les livres n&apos;ont pas pu être exportés, car %1.</translation>
    </message>
    <message>
        <source>The books could not be read from the catalog, so no file was written.</source>
        <translation>Les livres n&apos;ont pas pu être lus dans le catalogue, aucun fichier n&apos;a donc été écrit.</translation>
    </message>
    <message>
        <source>The catalog table has no column named %1, so the books cannot be exported. Ask your administrator to add it.</source>
        <translation>La table du catalogue n&apos;a pas de colonne nommée %1, les livres ne peuvent donc pas être exportés. Demandez à votre administrateur de l&apos;ajouter.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while exporting, so no file was written.</source>
        <translation>La connexion au serveur a été perdue pendant l&apos;exportation, aucun fichier n&apos;a donc été écrit.</translation>
    </message>
    <message>
        <source>The books could not be exported, because %1. No file was written.</source>
        <translation>Les livres n&apos;ont pas pu être exportés, car %1. Aucun fichier n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>it is not there</source>
        <extracomment>Why a file could not be opened.</extracomment>
        <translation>il n&apos;existe pas</translation>
    </message>
    <message>
        <source>there is no permission to read it</source>
        <translation>vous n&apos;avez pas le droit de le lire</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c&apos;est un dossier</translation>
    </message>
    <message>
        <source>The file is not a CSV file: line %1 does not hold text.</source>
        <translation>Le fichier n&apos;est pas un fichier CSV&#xa0;: la ligne %1 ne contient pas de texte.</translation>
    </message>
    <message>
        <source>The file is not a CSV file: line %1 has a quote where none can be (within a value that does not begin with one, or after the quote that ends a value).</source>
        <translation>Le fichier n&apos;est pas un fichier CSV&#xa0;: la ligne %1 contient un guillemet là où il ne peut pas y en avoir (dans une valeur qui ne commence pas par un guillemet, ou après le guillemet qui termine une valeur).</translation>
    </message>
    <message>
        <source>The file is not a CSV file: the quote that opens a value on line %1 is never closed.</source>
        <translation>Le fichier n&apos;est pas un fichier CSV&#xa0;: le guillemet qui ouvre une valeur à la ligne %1 n&apos;est jamais fermé.</translation>
    </message>
    <message>
        <source>The file is not a CSV file: the row on line %1 is longer than any catalog can take.</source>
        <translation>Le fichier n&apos;est pas un fichier CSV&#xa0;: la ligne %1 est plus longue que ce qu&apos;un catalogue peut contenir.</translation>
    </message>
    <message>
        <source>The file could not be read to its end.</source>
        <translation>Le fichier n&apos;a pas pu être lu jusqu&apos;au bout.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Le fichier est vide.</translation>
    </message>
    <message>
        <source>The file has no column named %1. Its first line must name the book columns: %2.</source>
        <extracomment>%1 is a column&apos;s name and %2 the list of them, which the file must use as they are.</extracomment>
        <translation>Le fichier n&apos;a pas de colonne nommée %1. Sa première ligne doit nommer les colonnes des livres&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The first line of the file names the column %1 twice.</source>
        <translation>La première ligne du fichier nomme deux fois la colonne %1.</translation>
    </message>
    <message>
        <source>A book with this ISBN already exists!</source>
        <translation>Un livre avec cet ISBN existe déjà&#xa0;!</translation>
    </message>
    <message>
        <source>The file could not be opened: %1.</source>
        <translation>Le fichier n&apos;a pas pu être ouvert&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The file holds no books: it has no rows after its first line.</source>
        <translation>Le fichier ne contient aucun livre&#xa0;: il n&apos;a aucune ligne après la première.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while importing, so nothing was imported.</source>
        <translation>La connexion au serveur a été perdue pendant l&apos;importation, rien n&apos;a donc été importé.</translation>
    </message>
    <message>
        <source>Since the file was checked, another user has added a book with the ISBN of line %1, so nothing was imported. Import the file again to see which rows cannot be imported now.</source>
        <translation>Depuis la vérification du fichier, un autre utilisateur a ajouté un livre avec l&apos;ISBN de la ligne %1, rien n&apos;a donc été importé. Importez de nouveau le fichier pour voir quelles lignes ne peuvent pas être importées maintenant.</translation>
    </message>
    <message>
        <source>The catalog refused the books, so nothing was imported.</source>
        <translation>Le catalogue a refusé les livres, rien n&apos;a donc été importé.</translation>
    </message>
    <message>
        <source>The catalog already holds a book with the title or the ISBN of line %1, so nothing was imported.</source>
        <translation>Le catalogue contient déjà un livre avec le titre ou l&apos;ISBN de la ligne %1, rien n&apos;a donc été importé.</translation>
    </message>
    <message>
        <source>The catalog cannot hold a value of line %1 in its column, so nothing was imported.</source>
        <translation>Le catalogue ne peut pas contenir une valeur de la ligne %1 dans sa colonne, rien n&apos;a donc été importé.</translation>
    </message>
    <message>
        <source>The file has changed since it was checked, so nothing was imported. Import it again.</source>
        <translation>Le fichier a changé depuis sa vérification, rien n&apos;a donc été importé. Importez-le de nouveau.</translation>
    </message>
    <message>
        <source>Another new book is being saved just now, so nothing was imported. Import the file again in a moment.</source>
        <translation>Un autre nouveau livre est en cours d&apos;enregistrement, rien n&apos;a donc été importé. Importez de nouveau le fichier dans un instant.</translation>
    </message>
    <message>
        <source>The file could not be opened again: %1, so nothing was imported.</source>
        <translation>Le fichier n&apos;a pas pu être rouvert&#xa0;: %1, rien n&apos;a donc été importé.</translation>
    </message>
    <message>
        <source>the file it came from could not be opened again: %1</source>
        <extracomment>Why the refused rows could not be saved.</extracomment>
        <translation>le fichier d&apos;où elles viennent n&apos;a pas pu être rouvert&#xa0;: %1</translation>
    </message>
    <message>
        <source>the file it came from has changed since it was checked</source>
        <translation>le fichier d&apos;où elles viennent a changé depuis sa vérification</translation>
    </message>
    <message>
        <source>Is MySQL server running?</source>
        <translation>Le serveur MySQL est-il démarré&#xa0;?</translation>
    </message>
    <message>
        <source>Unable to connect to server!</source>
        <translation>Impossible de se connecter au serveur&#xa0;!</translation>
    </message>
    <message>
        <source>Does database exist?</source>
        <translation>La base de données existe-t-elle&#xa0;?</translation>
    </message>
    <message>
        <source>Database selection failed!</source>
        <translation>Échec de la sélection de la base de données&#xa0;!</translation>
    </message>
    <message>
        <source>Success!</source>
        <translation>Réussi&#xa0;!</translation>
    </message>
    <message>
        <source>Record Deletion</source>
        <translation>Suppression d&apos;une fiche</translation>
    </message>
    <message>
        <source>Export Books</source>
        <translation>Exporter des livres</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)|*.csv|All Files (*)|*||</source>
        <extracomment>The file dialog&apos;s filters: a name, &quot;|&quot;, the patterns, &quot;|&quot;, and so on; only the names are translated.</extracomment>
        <translation>Fichiers CSV (*.csv)|*.csv|Tous les fichiers (*)|*||</translation>
    </message>
    <message numerus="yes">
        <source>%n books were exported to %1.</source>
        <comment>%n book was exported to %1.</comment>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>
            <numerusform>%n livre a été exporté vers %1.</numerusform>
            <numerusform>%n livres ont été exportés vers %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The export was cancelled, so no file was written.</source>
        <translation>L&apos;exportation a été annulée, aucun fichier n&apos;a donc été écrit.</translation>
    </message>
    <message>
        <source>Import Books</source>
        <translation>Importer des livres</translation>
    </message>
    <message numerus="yes">
        <source>The columns %1 are not book columns and are ignored.</source>
        <comment>The column %1 is not a book column and is ignored.</comment>
        <extracomment>%1 is the columns&apos; names, each in quotes.</extracomment>
        <translation>
            <numerusform>La colonne %1 n&apos;est pas une colonne de livre et est ignorée.</numerusform>
            <numerusform>Les colonnes %1 ne sont pas des colonnes de livre et sont ignorées.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n rows cannot.</source>
        <comment>%1, %n row cannot.</comment>
        <extracomment>%1 is &quot;N rows of the file can be imported&quot;.</extracomment>
        <translation>
            <numerusform>%1, %n ligne ne peut pas l&apos;être.</numerusform>
            <numerusform>%1, %n lignes ne peuvent pas l&apos;être.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows of the file can be imported</source>
        <comment>%n row of the file can be imported</comment>
        <translation>
            <numerusform>%n ligne du fichier peut être importée</numerusform>
            <numerusform>%n lignes du fichier peuvent être importées</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1, &quot;%2&quot;: %3</source>
        <extracomment>%1 is the line&apos;s number, %2 the book&apos;s title and %3 why the row cannot be imported.</extracomment>
        <translation>Ligne %1, «&#xa0;%2&#xa0;»&#xa0;: %3</translation>
    </message>
    <message numerus="yes">
        <source>... and %n rows more; save the refused rows to see them all.</source>
        <comment>... and %n row more; save the refused rows to see them all.</comment>
        <translation>
            <numerusform>... et %n ligne de plus&#xa0;; enregistrez les lignes refusées pour les voir toutes.</numerusform>
            <numerusform>... et %n lignes de plus&#xa0;; enregistrez les lignes refusées pour les voir toutes.</numerusform>
        </translation>
    </message>
    <message>
        <source>The import was cancelled, so nothing was imported.</source>
        <translation>L&apos;importation a été annulée, rien n&apos;a donc été importé.</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importer</translation>
    </message>
    <message>
        <source>&amp;Save Refused Rows...</source>
        <translation>&amp;Enregistrer les lignes refusées...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Save Refused Rows</source>
        <translation>Enregistrer les lignes refusées</translation>
    </message>
    <message>
        <source>The refused rows could not be saved, because %1.</source>
        <translation>Les lignes refusées n&apos;ont pas pu être enregistrées, car %1.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while the books were being committed, so it is not known whether they were imported. Press Reload once the server can be reached to see.</source>
        <translation>La connexion au serveur a été perdue pendant la validation des livres, on ne sait donc pas s&apos;ils ont été importés. Cliquez sur «&#xa0;Recharger&#xa0;» dès que le serveur est joignable pour le voir.</translation>
    </message>
    <message numerus="yes">
        <source>%1; %n rows of the file were not.</source>
        <comment>%1; %n row of the file was not.</comment>
        <extracomment>%1 is &quot;N books were imported&quot;.</extracomment>
        <translation>
            <numerusform>%1&#xa0;; %n ligne du fichier ne l&apos;a pas été.</numerusform>
            <numerusform>%1&#xa0;; %n lignes du fichier ne l&apos;ont pas été.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n books were imported</source>
        <comment>%n book was imported</comment>
        <translation>
            <numerusform>%n livre a été importé</numerusform>
            <numerusform>%n livres ont été importés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This row has %n values, but the first line names %1 columns.</source>
        <comment>This row has %n value, but the first line names %1 columns.</comment>
        <extracomment>%1 is eleven or more.</extracomment>
        <translation>
            <numerusform>Cette ligne a %n valeur, mais la première ligne nomme %1 colonnes.</numerusform>
            <numerusform>Cette ligne a %n valeurs, mais la première ligne nomme %1 colonnes.</numerusform>
        </translation>
    </message>
    <message>
        <source>The row on line %1 has the same ISBN.</source>
        <translation>La ligne %1 a le même ISBN.</translation>
    </message>
    <message>
        <source>The catalog table has no column named %1, so the book cannot be opened. Ask your administrator to add it.</source>
        <translation>La table du catalogue n&apos;a pas de colonne nommée %1, le livre ne peut donc pas être ouvert. Demandez à votre administrateur de l&apos;ajouter.</translation>
    </message>
    <message>
        <source>Opening a Record</source>
        <translation>Ouverture d&apos;une fiche</translation>
    </message>
    <message>
        <source>there is no permission to write in that folder</source>
        <translation>vous n&apos;avez pas le droit d&apos;écrire dans ce dossier</translation>
    </message>
    <message>
        <source>there is no room left on the disk</source>
        <translation>il n&apos;y a plus de place sur le disque</translation>
    </message>
    <message>
        <source>that folder cannot be written to</source>
        <translation>ce dossier n&apos;est pas accessible en écriture</translation>
    </message>
    <message>
        <source>that folder does not exist</source>
        <translation>ce dossier n&apos;existe pas</translation>
    </message>
    <message>
        <source>a folder of that name is there</source>
        <translation>un dossier de ce nom existe déjà</translation>
    </message>
    <message>
        <source>the system reported: %1</source>
        <translation>le système a signalé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Input Error!</source>
        <translation>Erreur de saisie&#xa0;!</translation>
    </message>
    <message>
        <source>The title of an opened book cannot be changed. Press Reload and then Save to add it as a new book; your input stays in the form.</source>
        <translation>Le titre d&apos;un livre ouvert ne peut pas être modifié. Cliquez sur «&#xa0;Recharger&#xa0;» puis sur «&#xa0;Enregistrer&#xa0;» pour l&apos;ajouter comme nouveau livre&#xa0;; votre saisie reste dans le formulaire.</translation>
    </message>
    <message>
        <source>Editing a Record</source>
        <translation>Modification d&apos;une fiche</translation>
    </message>
    <message>
        <source>Another new book is being saved just now, so this one was not saved. Press Save again.</source>
        <translation>Un autre nouveau livre est en cours d&apos;enregistrement, celui-ci n&apos;a donc pas été enregistré. Cliquez de nouveau sur «&#xa0;Enregistrer&#xa0;».</translation>
    </message>
    <message>
        <source>New Record Addition</source>
        <translation>Ajout d&apos;une fiche</translation>
    </message>
    <message>
        <source>The record was not saved.</source>
        <translation>La fiche n&apos;a pas été enregistrée.</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Échec de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Duplicate ISBN Check</source>
        <translation>Contrôle des ISBN en double</translation>
    </message>
    <message>
        <source>Another save of a book with this title or ISBN reached the catalog at the same moment, so this one was not saved. Your input is still in the form: press Save again.</source>
        <translation>Un autre enregistrement d&apos;un livre avec ce titre ou cet ISBN est arrivé au catalogue au même moment, celui-ci n&apos;a donc pas été enregistré. Votre saisie est toujours dans le formulaire&#xa0;: cliquez de nouveau sur «&#xa0;Enregistrer&#xa0;».</translation>
    </message>
    <message>
        <source>No book with this title is in the catalog any more, so nothing was saved. Press Reload and then Save to add it as a new book.</source>
        <translation>Aucun livre portant ce titre n&apos;est plus dans le catalogue, rien n&apos;a donc été enregistré. Cliquez sur «&#xa0;Recharger&#xa0;» puis sur «&#xa0;Enregistrer&#xa0;» pour l&apos;ajouter comme nouveau livre.</translation>
    </message>
    <message>
        <source>The connection to the server was lost while saving, so it is not known whether the book was saved. Your input is still in the form: press Save again once the server can be reached.</source>
        <translation>La connexion au serveur a été perdue pendant l&apos;enregistrement, on ne sait donc pas si le livre a été enregistré. Votre saisie est toujours dans le formulaire&#xa0;: cliquez de nouveau sur «&#xa0;Enregistrer&#xa0;» dès que le serveur est joignable.</translation>
    </message>
    <message>
        <source>Save Outcome Unknown</source>
        <translation>Résultat de l&apos;enregistrement inconnu</translation>
    </message>
    <message>
        <source>Please enter Login ID!</source>
        <translation>Veuillez saisir l&apos;identifiant&#xa0;!</translation>
    </message>
    <message>
        <source>All input fields cannot be blank!</source>
        <translation>Aucun champ de saisie ne peut rester vide&#xa0;!</translation>
    </message>
    <message>
        <source>Title, Author and Publisher maximum length 80 only!</source>
        <translation>Titre, auteur et éditeur&#xa0;: 80 caractères au maximum&#xa0;!</translation>
    </message>
    <message>
        <source>Store, Category and Location maximum length 40 only!</source>
        <translation>Magasin, catégorie et emplacement&#xa0;: 40 caractères au maximum&#xa0;!</translation>
    </message>
    <message>
        <source>Notes maximum length 1024 only!</source>
        <translation>Remarques&#xa0;: 1024 caractères au maximum&#xa0;!</translation>
    </message>
    <message>
        <source>Price must be numeric!</source>
        <translation>Le prix doit être un nombre&#xa0;!</translation>
    </message>
    <message>
        <source>Date format is YYYY:MM:DD!</source>
        <translation>Le format de date est AAAA:MM:JJ&#xa0;!</translation>
    </message>
    <message>
        <source>The list of titles could not be read from the server.</source>
        <translation>La liste des titres n&apos;a pas pu être lue sur le serveur.</translation>
    </message>
    <message>
        <source>Reading the Catalog</source>
        <translation>Lecture du catalogue</translation>
    </message>
    <message>
        <source>Please enter a search string!</source>
        <translation>Veuillez saisir un texte à rechercher&#xa0;!</translation>
    </message>
    <message>
        <source>No item selected!</source>
        <translation>Aucun élément sélectionné&#xa0;!</translation>
    </message>
    <message>
        <source>Item Selection Error</source>
        <translation>Erreur de sélection</translation>
    </message>
    <message>
        <source>Reading and checking the file...</source>
        <translation>Lecture et vérification du fichier...</translation>
    </message>
    <message>
        <source>Importing the books...</source>
        <translation>Importation des livres...</translation>
    </message>
    <message>
        <source>Exporting the books: %1 so far...</source>
        <translation>Exportation des livres&#xa0;: %1 jusqu&apos;ici...</translation>
    </message>
    <message>
        <source>Tomaret Version 2.0</source>
        <translation>Tomaret version 2.0</translation>
    </message>
    <message>
        <source>Copyright (C) the Tomaret developers</source>
        <translation>Copyright (C) les développeurs de Tomaret</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This an example program that shows how to</source>
        <extracomment>A sentence over two lines: this is its first half, which the next line ends.</extracomment>
        <translation>Ceci est un programme d&apos;exemple qui montre comment</translation>
    </message>
    <message>
        <source>write client programs for MySQL.</source>
        <extracomment>The end of the sentence that the line before begins.</extracomment>
        <translation>écrire des programmes clients pour MySQL.</translation>
    </message>
    <message>
        <source>Visit https://tomaret.example/</source>
        <translation>Rendez-vous sur https://tomaret.example/</translation>
    </message>
    <message>
        <source>About tomaret</source>
        <translation>À propos de tomaret</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation>&amp;Connexion</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Login ID:</source>
        <translation>Identifiant&#xa0;:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe&#xa0;:</translation>
    </message>
    <message>
        <source>List of Records</source>
        <translation>Liste des fiches</translation>
    </message>
    <message>
        <source>Book Details</source>
        <translation>Détails du livre</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titre&#xa0;:</translation>
    </message>
    <message>
        <source>Date Purchased:</source>
        <translation>Date d&apos;achat&#xa0;:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Prix&#xa0;:</translation>
    </message>
    <message>
        <source>Store:</source>
        <translation>Magasin&#xa0;:</translation>
    </message>
    <message>
        <source>Author(s):</source>
        <translation>Auteur(s)&#xa0;:</translation>
    </message>
    <message>
        <source>Publisher:</source>
        <translation>Éditeur&#xa0;:</translation>
    </message>
    <message>
        <source>ISBN:</source>
        <translation>ISBN&#xa0;:</translation>
    </message>
    <message>
        <source>Catalog No.:</source>
        <translation>N° catalogue&#xa0;:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Catégorie&#xa0;:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Emplacement&#xa0;:</translation>
    </message>
    <message>
        <source>Remarks:</source>
        <translation>Remarques&#xa0;:</translation>
    </message>
    <message>
        <source>Format is YYYY-MM-DD</source>
        <translation>Format&#xa0;: AAAA-MM-JJ</translation>
    </message>
    <message>
        <source>&amp;Import Books...</source>
        <translation>&amp;Importer des livres...</translation>
    </message>
    <message>
        <source>&amp;Export Books...</source>
        <translation>&amp;Exporter des livres...</translation>
    </message>
    <message>
        <source>&amp;Logout</source>
        <translation>&amp;Déconnexion</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Contents	F1</source>
        <translation>Sommaire	F1</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programme</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Search titles beginning with</source>
        <translation>Rechercher les titres commençant par</translation>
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
        <translation>Utilisation&#xa0;: tomaret [--help | --version]

Tomaret tient un catalogue de livres dans une base de données MySQL ou MariaDB,
sur cet ordinateur ou sur un serveur partagé. Connectez-vous avec votre compte
de base de données, affichez et recherchez les titres, ouvrez un livre pour
voir ses onze champs, et ajoutez, modifiez ou supprimez des livres.
Aide &gt; Sommaire (F1) ouvre le guide de l&apos;utilisateur.

Tomaret travaille sur la table tomaret_info de la base de données MyData. Sauf
si un fichier d&apos;options désigne un autre serveur, c&apos;est le serveur de
«&#xa0;localhost&#xa0;», qu&apos;il joint par un socket Unix&#xa0;: celui de la bibliothèque
cliente par défaut, ou celui que désigne la variable d&apos;environnement
MYSQL_UNIX_PORT&#xa0;:

    MYSQL_UNIX_PORT=/path/to/mysqld.sock tomaret

Un autre serveur, ici ou sur le réseau, se désigne dans les fichiers d&apos;options
habituels de MariaDB (host, port, socket, ssl-* et connect-timeout dans les
groupes [client], [client-server], [client-mariadb] et [tomaret] de
/etc/my.cnf, /etc/mysql/my.cnf, $MYSQL_HOME/my.cnf et ~/.my.cnf)&#xa0;;
MYSQL_UNIX_PORT l&apos;emporte sur un socket que désigne un fichier du système. Un
réglage ssl-* y rend TLS obligatoire, et le certificat du serveur est vérifié.

Options&#xa0;:
  --help     afficher ce texte et terminer
  --version  afficher la version et terminer
</translation>
    </message>
    <message>
        <source>%1: cannot open a window: no display could be reached (is DISPLAY set?)</source>
        <extracomment>%1 is the program&apos;s name.</extracomment>
        <translation>%1&#xa0;: impossible d&apos;ouvrir une fenêtre&#xa0;: aucun affichage n&apos;a pu être joint (DISPLAY est-il défini&#xa0;?)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>&amp;Move</source>
        <translation>&amp;Déplacer</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Taille</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Réd&amp;uire</translation>
    </message>
    <message>
        <source>Ma&amp;ximize</source>
        <translation>&amp;Agrandir</translation>
    </message>
    <message>
        <source>&amp;Close	Alt+F4</source>
        <extracomment>The key after the tab stays as it is.</extracomment>
        <translation>&amp;Fermer	Alt+F4</translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>%1 existe déjà. Voulez-vous le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>&amp;About tomaret...</source>
        <translation>À &amp;propos de tomaret...</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>octets</translation>
    </message>
    <message>
        <source>The books are more than the cluster takes in one transaction (%1), so nothing was imported. Import the file in smaller parts, or ask your administrator to raise the setting.</source>
        <extracomment>%1 is the limit, such as &quot;at most 200 rows, its setting wsrep_max_ws_rows&quot;.</extracomment>
        <translation>Les livres dépassent ce que le cluster accepte en une transaction (%1), rien n&apos;a donc été importé. Importez le fichier en plusieurs parties plus petites, ou demandez à votre administrateur d&apos;augmenter ce réglage.</translation>
    </message>
    <message numerus="yes">
        <source>at most %n rows, its setting wsrep_max_ws_rows</source>
        <comment>at most %n row, its setting wsrep_max_ws_rows</comment>
        <translation>
            <numerusform>au plus %n ligne, son réglage wsrep_max_ws_rows</numerusform>
            <numerusform>au plus %n lignes, son réglage wsrep_max_ws_rows</numerusform>
        </translation>
    </message>
    <message>
        <source>its setting wsrep_max_ws_rows</source>
        <translation>son réglage wsrep_max_ws_rows</translation>
    </message>
    <message>
        <source>at most %1 of changes, its setting wsrep_max_ws_size</source>
        <translation>au plus %1 de modifications, son réglage wsrep_max_ws_size</translation>
    </message>
    <message>
        <source>its setting wsrep_max_ws_size</source>
        <translation>son réglage wsrep_max_ws_size</translation>
    </message>
    <message>
        <source>The server refused this Login ID and password.</source>
        <translation>Le serveur a refusé cet identifiant et ce mot de passe.</translation>
    </message>
    <message>
        <source>First %1 of more than %2 titles: search to find the others</source>
        <translation>Les %1 premiers titres sur plus de %2&#xa0;: lancez une recherche pour trouver les autres</translation>
    </message>
    <message>
        <source>First %1 of %2 titles: search to find the others</source>
        <translation>Les %1 premiers titres sur %2&#xa0;: lancez une recherche pour trouver les autres</translation>
    </message>
    <message>
        <source>Free software under the GNU GPL, version 3 or later.</source>
        <translation>Logiciel libre sous GNU GPL, version 3 ou ultérieure.</translation>
    </message>
    <message>
        <source>License GPLv3+: GNU GPL version 3 or later &lt;https://gnu.org/licenses/gpl.html&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
</source>
        <translation>Licence GPLv3+&#xa0;: GNU GPL version 3 ou ultérieure &lt;https://gnu.org/licenses/gpl.html&gt;.
Ceci est un logiciel libre&#xa0;: vous êtes libre de le modifier et de le redistribuer.
Il n&apos;y a AUCUNE GARANTIE, dans les limites permises par la loi.
</translation>
    </message>
</context>
</TS>
