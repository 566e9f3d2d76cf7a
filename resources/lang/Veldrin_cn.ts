<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>DocumentFile</name>
    <message>
        <source>The file holds binary data, not text</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The file has %1 MB, more than the %2 MB a document may have</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>It is a folder, not a file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save As Excel...</source>
        <translation>导出为Excel文件格式</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A&amp;bout</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Record</source>
        <translation>录音</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>translate selection</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>translate all</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add Up</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add Down</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>LangCN</source>
        <translation>汉--&gt;蒙</translation>
    </message>
    <message>
        <source>LangMW</source>
        <translation>蒙--&gt;汉</translation>
    </message>
    <message>
        <source>SetFont</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SetFontMW</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SetColor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SetAutoSave</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SetPauseMark</source>
        <translation>蒙文停顿符号设置</translation>
    </message>
    <message>
        <source>SetShowEdit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>SetNetwork</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Action</source>
        <translation>录音操作</translation>
    </message>
    <message>
        <source>&amp;Lang</source>
        <translation>翻译模式</translation>
    </message>
    <message>
        <source>&amp;Setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Create a new file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Open an existing file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save the document to disk</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save the document under a new name</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save the document to excel file</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Exit the application</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cut the current selection's contents to the clipboard</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Copy the current selection's contents to the clipboard</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Paste the clipboard's contents into the current selection</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close the active window</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Close all the windows</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Tile the windows</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cascade the windows</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Move the focus to the next window</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Move the focus to the previous window</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>translate selection item</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>add Up Item</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>add Down Item</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete Item</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear Item</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>setColor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CurLang</source>
        <translation>当前模式：</translation>
    </message>
    <message>
        <source>CurVoice</source>
        <translation>当前状态：</translation>
    </message>
    <message>
        <source>norecording</source>
        <translation>未开始</translation>
    </message>
    <message>
        <source>RealTime</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Phrase Mode</source>
        <translation>短语实时识别</translation>
    </message>
    <message>
        <source>Sentence Mode</source>
        <translation>整句实时识别</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>recording</source>
        <translation>正在录音...</translation>
    </message>
    <message>
        <source>The comma separated view is not available in this version: sentences are shown one per line.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Chinese--&gt;Mongolian Translator</source>
        <translation>汉--&gt;蒙翻译</translation>
    </message>
    <message>
        <source>Mongolian--&gt;Chinese Translator</source>
        <translation>蒙--&gt;汉翻译</translation>
    </message>
    <message>
        <source>Total Letter</source>
        <translation>总字数：</translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aboutContents</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Application</source>
        <translation>实时翻译工具</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>*.txt</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Include translation text?</source>
        <translation>文件是否包含翻译文本？</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>File saved</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto-save failed: cannot create the folder of %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto-save failed: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Plesae stop record first</source>
        <translation>请先停止录音</translation>
    </message>
    <message>
        <source>No Active Window</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Please switch to one sentence per line</source>
        <translation>请先把显示方式切换到每句显示为一行</translation>
    </message>
    <message>
        <source>No Items</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear All?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Select Font</source>
        <translation>汉文字体设置</translation>
    </message>
    <message>
        <source>Select MW Font</source>
        <translation>蒙文字体设置</translation>
    </message>
    <message>
        <source>Auto Save Setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Set Auto Save Time(Minute)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>exit program?</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MdiChild</name>
    <message>
        <source>document%1.txt</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>MDI</source>
        <translation>文档保存提示</translation>
    </message>
    <message>
        <source>Cannot read file %1:
%2.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 holds %2 character(s) that could not be decoded; they are shown as �. Save under a new name to keep the original file.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>*.txt</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>*.csv</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cannot write file %1:
%2.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Application</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>'%1' has been modified.
Do you want to save your changes?</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>translate selection</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>translate selection item</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>translate all</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add Up</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>add Up Item</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Add Down</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>add Down Item</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Delete Item</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Copy the current selection's contents to the clipboard</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>CopyAll</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Copy all contents to the clipboard</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>NetworkDialog</name>
    <message>
        <source>Network</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Server Setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Use Default Server</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Use Other Server</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Other Server Setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Voice Host</source>
        <translation>局域网语音服务器</translation>
    </message>
    <message>
        <source>Translation Host MW</source>
        <translation>汉翻蒙服务器地址</translation>
    </message>
    <message>
        <source>Translation Host CN</source>
        <translation>蒙翻汉服务器地址</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QColorOption</name>
    <message>
        <source>setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Color Option</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>list background color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>list selected color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>list default color</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QLoginDialog</name>
    <message>
        <source>setting</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>MW Pause Mark</source>
        <translation>蒙文停顿加入符号</translation>
    </message>
    <message>
        <source>add comma</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>add space</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QMyKeyboard</name>
    <message>
        <source>Caps lock</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>QMyLineEdit</name>
    <message>
        <source>Keyboard</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>The character %1 cannot be used in this field.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>ShowEditDialog</name>
    <message>
        <source>Horizontal</source>
        <translation>左右显示控件</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>上下显示控件</translation>
    </message>
    <message>
        <source>Comma separate</source>
        <translation>每句用逗号隔开</translation>
    </message>
    <message>
        <source>one sentence per line</source>
        <translation>每句显示为一行</translation>
    </message>
    <message>
        <source>Edit Orientation</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Text Mode</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished" />
    </message>
</context>
</TS>