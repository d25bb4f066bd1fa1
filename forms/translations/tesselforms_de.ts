<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-License-Identifier: BSD-3-Clause -->
<TS version="2.1" language="de">
<context>
    <name>tesselforms::FormPanel</name>
    <message>
        <source>&quot;%1&quot; (U+%2) cannot be shown</source>
        <translation>„%1“ (U+%2) kann nicht angezeigt werden</translation>
    </message>
    <message>
        <source>line %1, column %2: %3 at &quot;%4&quot;</source>
        <translation>Zeile %1, Spalte %2: %3 bei „%4“</translation>
    </message>
    <message>
        <source>is not a known member</source>
        <translation>ist kein bekanntes Element</translation>
    </message>
    <message>
        <source>must be a string</source>
        <translation>muss eine Zeichenkette sein</translation>
    </message>
    <message>
        <source>must be a number</source>
        <translation>muss eine Zahl sein</translation>
    </message>
    <message>
        <source>must be an integer from %1 to %2</source>
        <translation>muss eine ganze Zahl von %1 bis %2 sein</translation>
    </message>
    <message>
        <source>must be an array of strings</source>
        <translation>muss ein Feld von Zeichenketten sein</translation>
    </message>
    <message>
        <source>must be one of number, integer, text, choice, check, switch, buttons, readonly</source>
        <translation>muss number, integer, text, choice, check, switch, buttons oder readonly sein</translation>
    </message>
    <message>
        <source>must be fixed or exponent</source>
        <translation>muss fixed oder exponent sein</translation>
    </message>
    <message>
        <source>must be field, radio or tool</source>
        <translation>muss field, radio oder tool sein</translation>
    </message>
    <message>
        <source>must be true or false</source>
        <translation>muss true oder false sein</translation>
    </message>
    <message>
        <source>must be one of the choices or its index</source>
        <translation>muss eine der Auswahlen oder ihr Index sein</translation>
    </message>
    <message>
        <source>buttons have no value</source>
        <translation>Schaltflächen haben keinen Wert</translation>
    </message>
    <message>
        <source>the description must be a JSON object</source>
        <translation>die Beschreibung muss ein JSON-Objekt sein</translation>
    </message>
    <message>
        <source>line %1, column %2: &quot;%3&quot; is given twice</source>
        <translation>Zeile %1, Spalte %2: „%3“ ist doppelt angegeben</translation>
    </message>
    <message>
        <source>sections: must be an array of at least one section</source>
        <translation>sections: muss ein Feld mit mindestens einem Abschnitt sein</translation>
    </message>
    <message>
        <source>%1: must be an object</source>
        <translation>%1: muss ein Objekt sein</translation>
    </message>
    <message>
        <source>%1.title: %2</source>
        <translation>%1.title: %2</translation>
    </message>
    <message>
        <source>%1.rows: must be an array</source>
        <translation>%1.rows: muss ein Feld sein</translation>
    </message>
    <message>
        <source>%1.sameLine: there is no row before it in the section</source>
        <translation>%1.sameLine: im Abschnitt steht keine Zeile davor</translation>
    </message>
    <message>
        <source>%1.sameLine: a row holds one choice at most</source>
        <translation>%1.sameLine: eine Zeile enthält höchstens eine Auswahl</translation>
    </message>
    <message>
        <source>%1: the settings must be a JSON object</source>
        <translation>%1: die Einstellungen müssen ein JSON-Objekt sein</translation>
    </message>
    <message>
        <source>%1: given twice (again at line %2), not loaded</source>
        <translation>%1: doppelt angegeben (erneut in Zeile %2), nicht geladen</translation>
    </message>
    <message>
        <source>%1: no such key</source>
        <translation>%1: kein solcher Schlüssel</translation>
    </message>
    <message>
        <source>%1: is not a setting</source>
        <translation>%1: ist keine Einstellung</translation>
    </message>
    <message>
        <source>%1: no preset folder is set</source>
        <translation>%1: kein Ordner für Voreinstellungen gesetzt</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: a preset name is 1 to 100 letters, digits, spaces, &apos;.&apos;, &apos;-&apos; and &apos;_&apos;, not starting with a dot, a space or &apos;-&apos;</source>
        <translation>„%1“: ein Name einer Voreinstellung besteht aus 1 bis 100 Buchstaben, Ziffern, Leerzeichen, &apos;.&apos;, &apos;-&apos; und &apos;_&apos; und beginnt nicht mit einem Punkt, einem Leerzeichen oder &apos;-&apos;</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is taken by another row</source>
        <translation>„%1“ ist schon von einer anderen Zeile belegt</translation>
    </message>
    <message>
        <source>is not a kind of field</source>
        <translation>ist keine Art von Feld</translation>
    </message>
    <message>
        <source>must be a number not above the maximum</source>
        <translation>muss eine Zahl nicht über dem Maximum sein</translation>
    </message>
    <message>
        <source>must be 0 to 15</source>
        <translation>muss 0 bis 15 sein</translation>
    </message>
    <message>
        <source>must be &apos;f&apos; (fixed) or &apos;e&apos; (exponent)</source>
        <translation>muss &apos;f&apos; (fest) oder &apos;e&apos; (Exponent) sein</translation>
    </message>
    <message>
        <source>the range must lie within 32-bit integers</source>
        <translation>der Bereich muss innerhalb ganzer 32-Bit-Zahlen liegen</translation>
    </message>
    <message>
        <source>must not be negative</source>
        <translation>darf nicht negativ sein</translation>
    </message>
    <message>
        <source>is not a regular expression: %1</source>
        <translation>ist kein regulärer Ausdruck: %1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>a switch needs two captions</source>
        <translation>ein Schalter braucht zwei Beschriftungen</translation>
    </message>
    <message>
        <source>has more than 1000 entries</source>
        <translation>hat mehr als 1000 Einträge</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is listed twice</source>
        <translation>„%1“ ist doppelt aufgeführt</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Auf Vorgaben zurücksetzen</translation>
    </message>
    <message>
        <source>changed from its default</source>
        <translation>von der Vorgabe geändert</translation>
    </message>
    <message>
        <source>no such field</source>
        <translation>kein solches Feld</translation>
    </message>
    <message>
        <source>%1: refused under remote control</source>
        <translation>%1: bei Fernsteuerung abgelehnt</translation>
    </message>
    <message>
        <source>%1: the value is read-only</source>
        <translation>%1: der Wert kann nicht geändert werden</translation>
    </message>
    <message>
        <source>%1: the entry typed before remote control began was dropped</source>
        <translation>%1: die vor Beginn der Fernsteuerung getippte Eingabe wurde verworfen</translation>
    </message>
    <message>
        <source>%1: the field is disabled</source>
        <translation>%1: das Feld ist gesperrt</translation>
    </message>
    <message>
        <source>%1: refused</source>
        <translation>%1: abgelehnt</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>%1 ändern</translation>
    </message>
    <message>
        <source>section &quot;%1&quot;: column %2 is not one of the panel&apos;s %3</source>
        <translation>Abschnitt „%1“: Spalte %2 ist keine der %3 Spalten des Panels</translation>
    </message>
    <message>
        <source>section &quot;%1&quot;: title: %2</source>
        <translation>Abschnitt „%1“: Titel: %2</translation>
    </message>
    <message>
        <source>%1: sameLine: there is no row before it in the section</source>
        <translation>%1: sameLine: im Abschnitt steht keine Zeile davor</translation>
    </message>
    <message>
        <source>%1: sameLine: a row holds one choice at most</source>
        <translation>%1: sameLine: eine Zeile enthält höchstens eine Auswahl</translation>
    </message>
    <message>
        <source>%1: caption: the field continues a row and has no caption</source>
        <translation>%1: Beschriftung: das Feld setzt eine Zeile fort und hat keine Beschriftung</translation>
    </message>
    <message>
        <source>%1: caption: %2</source>
        <translation>%1: Beschriftung: %2</translation>
    </message>
    <message>
        <source>%1: unit: the field has no unit</source>
        <translation>%1: Einheit: das Feld hat keine Einheit</translation>
    </message>
    <message>
        <source>%1: unit: %2</source>
        <translation>%1: Einheit: %2</translation>
    </message>
    <message>
        <source>%1: decimals: only number fields have decimals</source>
        <translation>%1: Nachkommastellen: nur Zahlenfelder haben Nachkommastellen</translation>
    </message>
    <message>
        <source>%1: decimals: must be 0 to 15</source>
        <translation>%1: Nachkommastellen: muss 0 bis 15 sein</translation>
    </message>
    <message>
        <source>%1: range: only number and integer fields have a range</source>
        <translation>%1: Bereich: nur Zahlen- und Ganzzahlfelder haben einen Bereich</translation>
    </message>
    <message>
        <source>%1: minimum: must be a number not above the maximum</source>
        <translation>%1: Minimum: muss eine Zahl nicht über dem Maximum sein</translation>
    </message>
    <message>
        <source>%1: minimum: the range must be whole numbers within 32-bit integers</source>
        <translation>%1: Minimum: der Bereich muss aus ganzen Zahlen innerhalb von 32 Bit bestehen</translation>
    </message>
    <message>
        <source>%1: choices: the field has no choices</source>
        <translation>%1: Auswahlen: das Feld hat keine Auswahlen</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Einstellungen laden</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made</source>
        <translation>%1: der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Recall %1</source>
        <translation>%1 abrufen</translation>
    </message>
    <message>
        <source>%1: no such preset</source>
        <translation>%1: keine solche Voreinstellung</translation>
    </message>
    <message>
        <source>%1 is below the minimum %2</source>
        <translation>%1 liegt unter dem Minimum %2</translation>
    </message>
    <message>
        <source>%1 is above the maximum %2</source>
        <translation>%1 liegt über dem Maximum %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number</source>
        <translation>„%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in a unit the field takes (%2)</source>
        <translation>„%1“ ist in keiner Einheit, die das Feld annimmt (%2)</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not taken: a &quot;,&quot; typed in it was left out, and the decimal mark is &quot;.&quot;</source>
        <translation>%1: „%2“ wird nicht übernommen: ein darin getipptes „,“ wurde ausgelassen, und das Dezimalzeichen ist „.“</translation>
    </message>
    <message>
        <source>%1 has more decimals than the field takes (%2)</source>
        <translation>%1 hat mehr Nachkommastellen, als das Feld annimmt (%2)</translation>
    </message>
    <message>
        <source>is not a text</source>
        <translation>ist kein Text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is longer than %2 characters</source>
        <translation>„%1“ ist länger als %2 Zeichen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not accepted</source>
        <translation>„%1“ wird nicht angenommen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not one of the choices</source>
        <translation>„%1“ ist keine der Auswahlen</translation>
    </message>
    <message>
        <source>%1 is not the index of a choice (0 to %2)</source>
        <translation>%1 ist nicht der Index einer Auswahl (0 bis %2)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not true or false</source>
        <translation>„%1“ ist weder true noch false</translation>
    </message>
    <message>
        <source>Undo: refused under remote control</source>
        <translation>Rückgängig: bei Fernsteuerung abgelehnt</translation>
    </message>
    <message>
        <source>Redo: refused under remote control</source>
        <translation>Wiederholen: bei Fernsteuerung abgelehnt</translation>
    </message>
    <message>
        <source>%1: a read-only value takes no input</source>
        <translation>%1: ein nur lesbarer Wert nimmt keine Eingabe an</translation>
    </message>
    <message>
        <source>%1: not a folder</source>
        <translation>%1: kein Ordner</translation>
    </message>
</context>
</TS>
