<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BasePListParser</name>
    <message>
        <source>Expected %1 while parsing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start element not found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elements nest deeper than %1 levels.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>The file holds binary data, not text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file has %1 MB, more than the %2 MB a document may have</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is a folder, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentJournal</name>
    <message>
        <source>unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentRecovery</name>
    <message>
        <source>Unsaved changes cannot be protected against a crash: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was written by a newer version of the program; it was left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read (%2); it was moved to the folder &quot;recovered&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n damaged part(s) skipped</source>
        <translation>
            <numerusform>%n damaged part skipped</numerusform>
            <numerusform>%n damaged parts skipped</numerusform>
        </translation>
    </message>
    <message>
        <source>the last change was cut off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In %1 some changes could not be read and are missing: check the document before you save it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be moved to the folder &quot;recovered&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application</source>
        <translation type="unfinished">Veldrin</translation>
    </message>
</context>
<context>
    <name>GrammarTextLexer</name>
    <message>
        <source>Pattern %1 failed on line %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patterns of %1 failed together on line %2; they are tried one by one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constructs nest deeper than %1 levels on line %2; deeper ones are left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Includes in %1 go deeper than %2 levels; the deeper ones are left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End pattern %1 of %2 does not compile: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalDirectory</name>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lock file in %1 cannot be made.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalReader</name>
    <message>
        <source>It is not a recovery journal.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JsonParser</name>
    <message>
        <source>comment not closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 @ line %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyMapParser</name>
    <message>
        <source>No data found!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected object in keymap
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid keysequence used %1
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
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
        <source>Save As Excel...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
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
        <source>Cl&amp;ose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;bout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>translate selection</source>
        <translation>Translate Selection</translation>
    </message>
    <message>
        <source>translate all</source>
        <translation>Translate All</translation>
    </message>
    <message>
        <source>Add Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LangCN</source>
        <translation>Chinese--&gt;Mongolian</translation>
    </message>
    <message>
        <source>LangMW</source>
        <translation>Mongolian--&gt;Chinese</translation>
    </message>
    <message>
        <source>SetFont</source>
        <translation>Chinese Font...</translation>
    </message>
    <message>
        <source>SetFontMW</source>
        <translation>Mongolian Font...</translation>
    </message>
    <message>
        <source>SetColor</source>
        <translation>List Colors...</translation>
    </message>
    <message>
        <source>SetAutoSave</source>
        <translation>Auto Save...</translation>
    </message>
    <message>
        <source>SetPauseMark</source>
        <translation>Mongolian Pause Mark...</translation>
    </message>
    <message>
        <source>SetShowEdit</source>
        <translation>Display...</translation>
    </message>
    <message>
        <source>SetNetwork</source>
        <translation>Servers...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the document to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the document under a new name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the document to excel file</source>
        <translation>Export the document as a CSV file for spreadsheets</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut the current selection&apos;s contents to the clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the current selection&apos;s contents to the clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste the clipboard&apos;s contents into the current selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the active window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close all the windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile the windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cascade the windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the focus to the next window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the focus to the previous window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>translate selection item</source>
        <translation>Translate the selected sentence again</translation>
    </message>
    <message>
        <source>add Up Item</source>
        <translation>Insert a sentence above the selected one</translation>
    </message>
    <message>
        <source>add Down Item</source>
        <translation>Insert a sentence below the selected one</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>Delete the selected sentence</translation>
    </message>
    <message>
        <source>Clear Item</source>
        <translation>Delete every sentence of the document</translation>
    </message>
    <message>
        <source>setColor</source>
        <translation>Set the list&apos;s background and selection colors</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>CurLang</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>CurVoice</source>
        <translation>Microphone:</translation>
    </message>
    <message>
        <source>norecording</source>
        <translation>Not recording</translation>
    </message>
    <message>
        <source>RealTime</source>
        <translation>Recognition Mode</translation>
    </message>
    <message>
        <source>Phrase Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sentence Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recording</source>
        <translation>Recording...</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese--&gt;Mongolian Translator</source>
        <translation>Chinese--&gt;Mongolian Translator</translation>
    </message>
    <message>
        <source>Mongolian--&gt;Chinese Translator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Letter</source>
        <translation>Total letters: </translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation>About Veldrin</translation>
    </message>
    <message>
        <source>aboutContents</source>
        <translation>&lt;h3&gt;Veldrin&lt;/h3&gt;&lt;p&gt;Version 1.0&lt;/p&gt;&lt;p&gt;Veldrin is a dictation and translation editor for Chinese and Mongolian. You speak Chinese or Mongolian; the program writes what it recognises into the document as you speak and translates every sentence into the other language at once, showing the translation beside it. Traditional Mongolian is drawn in vertical columns. Documents are saved as text files or exported as CSV files that spreadsheet programs open.&lt;/p&gt;&lt;p&gt;Made by Harrowmede&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Veldrin</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*.txt</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Include translation text?</source>
        <translation>Does the file hold translations (every second line)?</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-save failed: cannot create the folder of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-save failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plesae stop record first</source>
        <translation>Please stop recording first.</translation>
    </message>
    <message>
        <source>No Active Window</source>
        <translation>No document window is open.</translation>
    </message>
    <message>
        <source>Please switch to one sentence per line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Items</source>
        <translation>The document has no sentences yet.</translation>
    </message>
    <message>
        <source>Clear All?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exit program?</source>
        <translation>Exit the program?</translation>
    </message>
    <message>
        <source>Recognition stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry failed translations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send every sentence whose translation failed to the server again</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n failed translation(s) sent again.</source>
        <translation>
            <numerusform>%n failed translation sent again.</numerusform>
            <numerusform>%n failed translations sent again.</numerusform>
        </translation>
    </message>
    <message>
        <source>No translation has failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translations: %1 waiting, %2 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translations: %1 waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recovery journal cannot be written (%1): a crash now would lose unsaved changes. Save the document.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MdiChild</name>
    <message>
        <source>document%1.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MDI</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Cannot read file %1:
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds %2 character(s) that could not be decoded; they are shown as �. Save under a new name to keep the original file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*.txt</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*.csv</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Cannot write file %1:
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Veldrin</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has been modified.
Do you want to save your changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>translate selection</source>
        <translation>Translate Selection</translation>
    </message>
    <message>
        <source>translate selection item</source>
        <translation>Translate the selected sentence again</translation>
    </message>
    <message>
        <source>translate all</source>
        <translation>Translate All</translation>
    </message>
    <message>
        <source>Add Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add Up Item</source>
        <translation>Insert a sentence above the selected one</translation>
    </message>
    <message>
        <source>Add Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add Down Item</source>
        <translation>Insert a sentence below the selected one</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>Delete the selected sentence</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the current selection&apos;s contents to the clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CopyAll</source>
        <translation>Copy All</translation>
    </message>
    <message>
        <source>Copy all contents to the clipboard</source>
        <translation>Copy every sentence to the clipboard</translation>
    </message>
    <message>
        <source>Translation failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry failed translations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send every sentence whose translation failed to the server again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetworkDialog</name>
    <message>
        <source>Network</source>
        <translation>Servers</translation>
    </message>
    <message>
        <source>Server Setting</source>
        <translation>Servers</translation>
    </message>
    <message>
        <source>Use Default Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Other Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Server Setting</source>
        <translation>Other servers</translation>
    </message>
    <message>
        <source>Voice Host</source>
        <translation>Speech server</translation>
    </message>
    <message>
        <source>Translation Host MW</source>
        <translation>Chinese--&gt;Mongolian translation server</translation>
    </message>
    <message>
        <source>Translation Host CN</source>
        <translation>Mongolian--&gt;Chinese translation server</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlcThread</name>
    <message>
        <source>The translation server did not answer within %1 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation server&apos;s reply is larger than %1 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No translation server is set for Chinese into Mongolian.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No translation server is set for Mongolian into Chinese.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation server address &quot;%1&quot; is not a valid URL such as http://host:port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation failed: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translation failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation server&apos;s reply is not JSON: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation server&apos;s reply is not a JSON object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation server&apos;s reply holds no translation (no &quot;%1&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QColorOption</name>
    <message>
        <source>setting</source>
        <translation>List Colors</translation>
    </message>
    <message>
        <source>Color Option</source>
        <translation>Colors</translation>
    </message>
    <message>
        <source>list background color</source>
        <translation>List background color...</translation>
    </message>
    <message>
        <source>list selected color</source>
        <translation>Selected item color...</translation>
    </message>
    <message>
        <source>list default color</source>
        <translation>Default colors</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QLoginDialog</name>
    <message>
        <source>setting</source>
        <translation>Mongolian Pause Mark</translation>
    </message>
    <message>
        <source>MW Pause Mark</source>
        <translation>After each Mongolian sentence</translation>
    </message>
    <message>
        <source>add comma</source>
        <translation>Add a comma</translation>
    </message>
    <message>
        <source>add space</source>
        <translation>Add a space</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMyKeyboard</name>
    <message>
        <source>Caps lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMyLineEdit</name>
    <message>
        <source>Keyboard</source>
        <translation>On-screen keyboard</translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The character %1 cannot be used in this field.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordingControl</name>
    <message>
        <source>Application</source>
        <translation>Veldrin</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>Recording...</translation>
    </message>
    <message>
        <source>norecording</source>
        <translation>Not recording</translation>
    </message>
    <message>
        <source>start record failed, errcode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped: the window it wrote into was closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recognition has ended.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Recover Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Veldrin did not end properly last time. These documents had changes that were not saved. Restore them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sentences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documents that are not restored are kept in the folder &quot;recovered&quot; of the journal folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do Not Restore</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultHandler</name>
    <message>
        <source>Sentence %1 was changed after it was sent for translation, so the translation that arrived was not placed; use &quot;translate selection&quot; to translate it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The translation of sentence %1 was edited by hand, so the translation that arrived later was not placed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sentence %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsCommands</name>
    <message>
        <source>Select Font</source>
        <translation>Select Chinese Font</translation>
    </message>
    <message>
        <source>Select MW Font</source>
        <translation>Select Mongolian Font</translation>
    </message>
    <message>
        <source>Auto Save Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Auto Save Time(Minute)</source>
        <translation>Save automatically every (minutes):</translation>
    </message>
    <message>
        <source>Do you want to restart to take effect?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LangCN</source>
        <translation>Chinese--&gt;Mongolian</translation>
    </message>
    <message>
        <source>LangMW</source>
        <translation>Mongolian--&gt;Chinese</translation>
    </message>
</context>
<context>
    <name>ShowEditDialog</name>
    <message>
        <source>Horizontal</source>
        <translation>Side by side</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>One above the other</translation>
    </message>
    <message>
        <source>Comma separate</source>
        <translation>Sentences joined by commas</translation>
    </message>
    <message>
        <source>one sentence per line</source>
        <translation>One sentence per line</translation>
    </message>
    <message>
        <source>Edit Orientation</source>
        <translation>Panes</translation>
    </message>
    <message>
        <source>Text Mode</source>
        <translation>Sentences</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextGrammarManager</name>
    <message>
        <source>Grammar folder not found %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error reading file %1:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Problems in file %1:%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextKeyMapManager</name>
    <message>
        <source>Error reading key map %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key map folder not found %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextThemeManager</name>
    <message>
        <source>Error theme not found %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error parsing theme %1:%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TmLanguageParser</name>
    <message>
        <source>%1 is not a dictionary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an array</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1 is not a dictionary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rule %1 has a begin but no end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End pattern of rule %1 does not compile: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Captures of rule %1 are not a dictionary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture %1 of rule %2 is not a group number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of rule %2 is not a string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pattern of rule %1 does not compile: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dirir::TextEditorComponent</name>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dirir::TextEditorController</name>
    <message>
        <source>%1 ranges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1, Column %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, Offset %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> | %1 chars selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> | scope: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Start recording in the first window as soon as the program is up.</source>
        <translation></translation>
    </message>
</context>
</TS>
