<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BasePListParser</name>
    <message>
        <source>Expected %1 while parsing</source>
        <translation>解析时应为 %1</translation>
    </message>
    <message>
        <source>Start element not found!</source>
        <translation>找不到起始元素！</translation>
    </message>
    <message>
        <source>Elements nest deeper than %1 levels.</source>
        <translation>元素嵌套超过 %1 层。</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <source>The file holds binary data, not text</source>
        <translation>文件含有二进制数据，不是文本文件</translation>
    </message>
    <message>
        <source>The file has %1 MB, more than the %2 MB a document may have</source>
        <translation>文件大小为 %1 MB，超过了文档允许的 %2 MB</translation>
    </message>
    <message>
        <source>It is a folder, not a file</source>
        <translation>这是一个文件夹，不是文件</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <translation>这不是普通文件</translation>
    </message>
</context>
<context>
    <name>DocumentJournal</name>
    <message>
        <source>unknown error</source>
        <translation>未知错误</translation>
    </message>
</context>
<context>
    <name>DocumentRecovery</name>
    <message>
        <source>Unsaved changes cannot be protected against a crash: %1</source>
        <translation>程序崩溃时无法保护未保存的修改：%1</translation>
    </message>
    <message>
        <source>%1 was written by a newer version of the program; it was left where it is.</source>
        <translation>%1 由更新版本的程序写入，已保留在原处。</translation>
    </message>
    <message>
        <source>%1 could not be read (%2); it was moved to the folder &quot;recovered&quot;.</source>
        <translation>无法读取 %1（%2），已移到“recovered”文件夹。</translation>
    </message>
    <message numerus="yes">
        <source>%n damaged part(s) skipped</source>
        <translation>
            <numerusform>跳过了 %n 处损坏的内容</numerusform>
        </translation>
    </message>
    <message>
        <source>the last change was cut off</source>
        <translation>最后一次修改不完整</translation>
    </message>
    <message>
        <source>In %1 some changes could not be read and are missing: check the document before you save it.</source>
        <translation>%1 中有些修改无法读取，已缺失：保存前请检查文档。</translation>
    </message>
    <message>
        <source>%1 could not be moved to the folder &quot;recovered&quot;.</source>
        <translation>无法把 %1 移到“recovered”文件夹。</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>实时翻译工具</translation>
    </message>
</context>
<context>
    <name>GrammarTextLexer</name>
    <message>
        <source>Pattern %1 failed on line %2: %3</source>
        <translation>模式 %1 在第 %2 行失败：%3</translation>
    </message>
    <message>
        <source>Patterns of %1 failed together on line %2; they are tried one by one.</source>
        <translation>%1 的模式在第 %2 行一起失败；将逐个尝试。</translation>
    </message>
    <message>
        <source>Constructs nest deeper than %1 levels on line %2; deeper ones are left out.</source>
        <translation>第 %2 行的结构嵌套超过 %1 层；更深的部分被忽略。</translation>
    </message>
    <message>
        <source>Includes in %1 go deeper than %2 levels; the deeper ones are left out.</source>
        <translation>%1 中的包含超过 %2 层；更深的部分被忽略。</translation>
    </message>
    <message>
        <source>End pattern %1 of %2 does not compile: %3</source>
        <translation>%2 的结束模式 %1 无法编译：%3</translation>
    </message>
</context>
<context>
    <name>JournalDirectory</name>
    <message>
        <source>The folder %1 cannot be made.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>The lock file in %1 cannot be made.</source>
        <translation>无法在 %1 中创建锁文件。</translation>
    </message>
</context>
<context>
    <name>JournalReader</name>
    <message>
        <source>It is not a recovery journal.</source>
        <translation>这不是恢复日志文件。</translation>
    </message>
</context>
<context>
    <name>JsonParser</name>
    <message>
        <source>comment not closed</source>
        <translation>注释没有结束</translation>
    </message>
    <message>
        <source>%1 @ line %2</source>
        <translation>%1 @ 第 %2 行</translation>
    </message>
</context>
<context>
    <name>KeyMapParser</name>
    <message>
        <source>No data found!</source>
        <translation>没有找到数据！</translation>
    </message>
    <message>
        <source>Expected object in keymap
</source>
        <translation>键位映射中应为对象
</translation>
    </message>
    <message>
        <source>Invalid keysequence used %1
</source>
        <translation>使用了无效的按键序列 %1
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;New</source>
        <translation>新建(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>打开(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>另存为(&amp;A)...</translation>
    </message>
    <message>
        <source>Save As Excel...</source>
        <translation>导出为Excel文件格式</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>关闭(&amp;O)</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>全部关闭(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>平铺(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>层叠(&amp;C)</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>下一个(&amp;X)</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>上一个(&amp;V)</translation>
    </message>
    <message>
        <source>A&amp;bout</source>
        <translation>关于(&amp;B)</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录音</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>translate selection</source>
        <translation>翻译选中句</translation>
    </message>
    <message>
        <source>translate all</source>
        <translation>全部重新翻译</translation>
    </message>
    <message>
        <source>Add Up</source>
        <translation>上方插入</translation>
    </message>
    <message>
        <source>Add Down</source>
        <translation>下方插入</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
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
        <translation>汉文字体设置</translation>
    </message>
    <message>
        <source>SetFontMW</source>
        <translation>蒙文字体设置</translation>
    </message>
    <message>
        <source>SetColor</source>
        <translation>列表颜色设置</translation>
    </message>
    <message>
        <source>SetAutoSave</source>
        <translation>自动保存设置</translation>
    </message>
    <message>
        <source>SetPauseMark</source>
        <translation>蒙文停顿符号设置</translation>
    </message>
    <message>
        <source>SetShowEdit</source>
        <translation>显示方式设置</translation>
    </message>
    <message>
        <source>SetNetwork</source>
        <translation>服务器设置</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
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
        <translation>设置(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>窗口(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>新建一个文档</translation>
    </message>
    <message>
        <source>Open an existing file</source>
        <translation>打开已有的文档</translation>
    </message>
    <message>
        <source>Save the document to disk</source>
        <translation>保存当前文档</translation>
    </message>
    <message>
        <source>Save the document under a new name</source>
        <translation>以新文件名保存当前文档</translation>
    </message>
    <message>
        <source>Save the document to excel file</source>
        <translation>把当前文档导出为 Excel 可打开的 CSV 文件</translation>
    </message>
    <message>
        <source>Exit the application</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <source>Cut the current selection&apos;s contents to the clipboard</source>
        <translation>把选中的内容剪切到剪贴板</translation>
    </message>
    <message>
        <source>Copy the current selection&apos;s contents to the clipboard</source>
        <translation>把选中的内容复制到剪贴板</translation>
    </message>
    <message>
        <source>Paste the clipboard&apos;s contents into the current selection</source>
        <translation>把剪贴板的内容粘贴到当前位置</translation>
    </message>
    <message>
        <source>Close the active window</source>
        <translation>关闭当前文档窗口</translation>
    </message>
    <message>
        <source>Close all the windows</source>
        <translation>关闭所有文档窗口</translation>
    </message>
    <message>
        <source>Tile the windows</source>
        <translation>平铺所有文档窗口</translation>
    </message>
    <message>
        <source>Cascade the windows</source>
        <translation>层叠所有文档窗口</translation>
    </message>
    <message>
        <source>Move the focus to the next window</source>
        <translation>切换到下一个文档窗口</translation>
    </message>
    <message>
        <source>Move the focus to the previous window</source>
        <translation>切换到上一个文档窗口</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>translate selection item</source>
        <translation>重新翻译选中的句子</translation>
    </message>
    <message>
        <source>add Up Item</source>
        <translation>在选中的句子上方插入一句</translation>
    </message>
    <message>
        <source>add Down Item</source>
        <translation>在选中的句子下方插入一句</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>删除选中的句子</translation>
    </message>
    <message>
        <source>Clear Item</source>
        <translation>清空文档中的全部句子</translation>
    </message>
    <message>
        <source>setColor</source>
        <translation>设置列表的背景颜色和选中颜色</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>录音操作</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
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
        <translation>识别方式</translation>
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
        <translation>English</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>正在录音...</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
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
        <translation>关于 Veldrin 实时翻译工具</translation>
    </message>
    <message>
        <source>aboutContents</source>
        <translation>&lt;h3&gt;Veldrin 实时翻译工具&lt;/h3&gt;&lt;p&gt;版本 1.0&lt;/p&gt;&lt;p&gt;Veldrin 是一款汉语与蒙古语的听写翻译编辑器。您说出汉语或蒙古语，程序随即把语音识别成文字写入文档，并立刻把每一句机器翻译成另一种语言，译文显示在原句旁边。传统蒙古文按竖列书写显示。文档可以保存为文本文件，也可以导出为 Excel 等电子表格软件能打开的 CSV 文件。&lt;/p&gt;&lt;p&gt;Harrowmede 出品&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>实时翻译工具</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>*.txt</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Include translation text?</source>
        <translation>文件是否包含翻译文本？</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>文件已打开</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>文件已保存</translation>
    </message>
    <message>
        <source>Auto-save failed: cannot create the folder of %1</source>
        <translation>自动保存失败：无法创建 %1 所在的文件夹</translation>
    </message>
    <message>
        <source>Auto-save failed: %1</source>
        <translation>自动保存失败：%1</translation>
    </message>
    <message>
        <source>Plesae stop record first</source>
        <translation>请先停止录音</translation>
    </message>
    <message>
        <source>No Active Window</source>
        <translation>没有打开的文档窗口</translation>
    </message>
    <message>
        <source>Please switch to one sentence per line</source>
        <translation>请先把显示方式切换到每句显示为一行</translation>
    </message>
    <message>
        <source>No Items</source>
        <translation>文档中还没有句子</translation>
    </message>
    <message>
        <source>Clear All?</source>
        <translation>要清空全部句子吗？</translation>
    </message>
    <message>
        <source>exit program?</source>
        <translation>要退出程序吗？</translation>
    </message>
    <message>
        <source>Recognition stopped: %1</source>
        <translation>语音识别已停止：%1</translation>
    </message>
    <message>
        <source>Retry failed translations</source>
        <translation>重新翻译失败的句子</translation>
    </message>
    <message>
        <source>Send every sentence whose translation failed to the server again</source>
        <translation>把所有翻译失败的句子重新发送到服务器</translation>
    </message>
    <message numerus="yes">
        <source>%n failed translation(s) sent again.</source>
        <translation>
            <numerusform>已重新发送 %n 句翻译失败的句子。</numerusform>
        </translation>
    </message>
    <message>
        <source>No translation has failed.</source>
        <translation>没有翻译失败的句子。</translation>
    </message>
    <message>
        <source>Translations: %1 waiting, %2 failed</source>
        <translation>译文：%1 句等待中，%2 句失败</translation>
    </message>
    <message>
        <source>Translations: %1 waiting</source>
        <translation>译文：%1 句等待中</translation>
    </message>
    <message>
        <source>The recovery journal cannot be written (%1): a crash now would lose unsaved changes. Save the document.</source>
        <translation>无法写入恢复日志（%1）：此时崩溃会丢失未保存的修改。请保存文档。</translation>
    </message>
</context>
<context>
    <name>MdiChild</name>
    <message>
        <source>document%1.txt</source>
        <translation>文档%1.txt</translation>
    </message>
    <message>
        <source>MDI</source>
        <translation>文档保存提示</translation>
    </message>
    <message>
        <source>Cannot read file %1:
%2.</source>
        <translation>无法读取文件 %1：
%2。</translation>
    </message>
    <message>
        <source>%1 holds %2 character(s) that could not be decoded; they are shown as �. Save under a new name to keep the original file.</source>
        <translation>%1 中有 %2 个字符无法解码，已显示为 �。如要保留原文件，请用新文件名另存。</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>*.txt</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>*.csv</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>Cannot write file %1:
%2.</source>
        <translation>无法写入文件 %1：
%2。</translation>
    </message>
    <message>
        <source>Application</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has been modified.
Do you want to save your changes?</source>
        <translation>“%1”已被修改。
要保存修改吗？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>不保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>translate selection</source>
        <translation>翻译选中句</translation>
    </message>
    <message>
        <source>translate selection item</source>
        <translation>重新翻译选中的句子</translation>
    </message>
    <message>
        <source>translate all</source>
        <translation>全部重新翻译</translation>
    </message>
    <message>
        <source>Add Up</source>
        <translation>上方插入</translation>
    </message>
    <message>
        <source>add Up Item</source>
        <translation>在选中的句子上方插入一句</translation>
    </message>
    <message>
        <source>Add Down</source>
        <translation>下方插入</translation>
    </message>
    <message>
        <source>add Down Item</source>
        <translation>在选中的句子下方插入一句</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>删除选中的句子</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy the current selection&apos;s contents to the clipboard</source>
        <translation>把选中的句子复制到剪贴板</translation>
    </message>
    <message>
        <source>CopyAll</source>
        <translation>全部复制</translation>
    </message>
    <message>
        <source>Copy all contents to the clipboard</source>
        <translation>把全部内容复制到剪贴板</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 已存在。
要替换它吗？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Translation failed</source>
        <translation>翻译失败</translation>
    </message>
    <message>
        <source>Retry failed translations</source>
        <translation>重新翻译失败的句子</translation>
    </message>
    <message>
        <source>Send every sentence whose translation failed to the server again</source>
        <translation>把所有翻译失败的句子重新发送到服务器</translation>
    </message>
</context>
<context>
    <name>NetworkDialog</name>
    <message>
        <source>Network</source>
        <translation>服务器设置</translation>
    </message>
    <message>
        <source>Server Setting</source>
        <translation>服务器</translation>
    </message>
    <message>
        <source>Use Default Server</source>
        <translation>使用默认服务器</translation>
    </message>
    <message>
        <source>Use Other Server</source>
        <translation>使用其他服务器</translation>
    </message>
    <message>
        <source>Other Server Setting</source>
        <translation>其他服务器设置</translation>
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
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PlcThread</name>
    <message>
        <source>The translation server did not answer within %1 s.</source>
        <translation>翻译服务器在 %1 秒内没有应答。</translation>
    </message>
    <message>
        <source>The translation server&apos;s reply is larger than %1 MB.</source>
        <translation>翻译服务器的应答超过了 %1 MB。</translation>
    </message>
    <message>
        <source>No translation server is set for Chinese into Mongolian.</source>
        <translation>还没有设置汉翻蒙服务器。</translation>
    </message>
    <message>
        <source>No translation server is set for Mongolian into Chinese.</source>
        <translation>还没有设置蒙翻汉服务器。</translation>
    </message>
    <message>
        <source>The translation server address &quot;%1&quot; is not a valid URL such as http://host:port.</source>
        <translation>翻译服务器地址“%1”不是有效的网址，应形如 http://host:port。</translation>
    </message>
    <message>
        <source>Translation failed: %1 (%2)</source>
        <translation>翻译失败：%1（%2）</translation>
    </message>
    <message>
        <source>Translation failed: %1</source>
        <translation>翻译失败：%1</translation>
    </message>
    <message>
        <source>The translation server&apos;s reply is not JSON: %1.</source>
        <translation>翻译服务器的应答不是 JSON：%1。</translation>
    </message>
    <message>
        <source>The translation server&apos;s reply is not a JSON object.</source>
        <translation>翻译服务器的应答不是 JSON 对象。</translation>
    </message>
    <message>
        <source>The translation server&apos;s reply holds no translation (no &quot;%1&quot;).</source>
        <translation>翻译服务器的应答中没有译文（缺少“%1”）。</translation>
    </message>
</context>
<context>
    <name>QColorOption</name>
    <message>
        <source>setting</source>
        <translation>列表颜色设置</translation>
    </message>
    <message>
        <source>Color Option</source>
        <translation>颜色选项</translation>
    </message>
    <message>
        <source>list background color</source>
        <translation>设置列表背景颜色</translation>
    </message>
    <message>
        <source>list selected color</source>
        <translation>设置列表选中颜色</translation>
    </message>
    <message>
        <source>list default color</source>
        <translation>恢复默认颜色</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QLoginDialog</name>
    <message>
        <source>setting</source>
        <translation>蒙文停顿符号设置</translation>
    </message>
    <message>
        <source>MW Pause Mark</source>
        <translation>蒙文停顿加入符号</translation>
    </message>
    <message>
        <source>add comma</source>
        <translation>加入逗号</translation>
    </message>
    <message>
        <source>add space</source>
        <translation>加入空格</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QMyKeyboard</name>
    <message>
        <source>Caps lock</source>
        <translation>大写锁定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QMyLineEdit</name>
    <message>
        <source>Keyboard</source>
        <translation>软键盘</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The character %1 cannot be used in this field.</source>
        <translation>此输入框中不能使用字符 %1。</translation>
    </message>
</context>
<context>
    <name>RecordingControl</name>
    <message>
        <source>Application</source>
        <translation>实时翻译工具</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>正在录音...</translation>
    </message>
    <message>
        <source>norecording</source>
        <translation>未开始</translation>
    </message>
    <message>
        <source>start record failed, errcode:</source>
        <translation>开始录音失败，错误码：</translation>
    </message>
    <message>
        <source>Recording stopped: the window it wrote into was closed.</source>
        <translation>录音已停止：录音写入的窗口已关闭。</translation>
    </message>
    <message>
        <source>Recognition has ended.</source>
        <translation>识别已结束。</translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Recover Documents</source>
        <translation>恢复文档</translation>
    </message>
    <message>
        <source>Veldrin did not end properly last time. These documents had changes that were not saved. Restore them?</source>
        <translation>程序上次没有正常退出。以下文档有未保存的修改。要恢复它们吗？</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>Sentences</source>
        <translation>句数</translation>
    </message>
    <message>
        <source>Last change</source>
        <translation>最后修改</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Documents that are not restored are kept in the folder &quot;recovered&quot; of the journal folder.</source>
        <translation>不恢复的文档保存在日志文件夹中的“recovered”文件夹里。</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Do Not Restore</source>
        <translation>不恢复</translation>
    </message>
</context>
<context>
    <name>ResultHandler</name>
    <message>
        <source>Sentence %1 was changed after it was sent for translation, so the translation that arrived was not placed; use &quot;translate selection&quot; to translate it again.</source>
        <translation>第 %1 句在送去翻译之后被修改过，返回的译文没有放入；请用“翻译选中句”重新翻译。</translation>
    </message>
    <message>
        <source>The translation of sentence %1 was edited by hand, so the translation that arrived later was not placed.</source>
        <translation>第 %1 句的译文已被手工修改，之后返回的译文没有放入。</translation>
    </message>
    <message>
        <source>Sentence %1: %2</source>
        <translation>第 %1 句：%2</translation>
    </message>
</context>
<context>
    <name>SettingsCommands</name>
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
        <translation>自动保存设置</translation>
    </message>
    <message>
        <source>Set Auto Save Time(Minute)</source>
        <translation>自动保存间隔（分钟）：</translation>
    </message>
    <message>
        <source>Do you want to restart to take effect?</source>
        <translation>要重启程序才能生效，要重启吗？</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>LangCN</source>
        <translation>汉--&gt;蒙</translation>
    </message>
    <message>
        <source>LangMW</source>
        <translation>蒙--&gt;汉</translation>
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
        <translation>控件排列方式</translation>
    </message>
    <message>
        <source>Text Mode</source>
        <translation>句子显示方式</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TextGrammarManager</name>
    <message>
        <source>Grammar folder not found %1.</source>
        <translation>找不到语法文件夹 %1。</translation>
    </message>
    <message>
        <source>Error reading file %1:%2</source>
        <translation>读取文件 %1 出错：%2</translation>
    </message>
    <message>
        <source>Problems in file %1:%2</source>
        <translation>文件 %1 中有问题：%2</translation>
    </message>
</context>
<context>
    <name>TextKeyMapManager</name>
    <message>
        <source>Error reading key map %1: %2</source>
        <translation>读取键位映射 %1 出错：%2</translation>
    </message>
    <message>
        <source>Key map folder not found %1.</source>
        <translation>找不到键位映射文件夹 %1。</translation>
    </message>
</context>
<context>
    <name>TextThemeManager</name>
    <message>
        <source>Error theme not found %1.</source>
        <translation>错误：找不到主题 %1。</translation>
    </message>
    <message>
        <source>Error parsing theme %1:%2</source>
        <translation>解析主题 %1 出错：%2</translation>
    </message>
</context>
<context>
    <name>TmLanguageParser</name>
    <message>
        <source>%1 is not a dictionary</source>
        <translation>%1 不是字典</translation>
    </message>
    <message>
        <source>%1 is not an array</source>
        <translation>%1 不是数组</translation>
    </message>
    <message>
        <source>Rule %1 is not a dictionary</source>
        <translation>规则 %1 不是字典</translation>
    </message>
    <message>
        <source>Rule %1 has a begin but no end</source>
        <translation>规则 %1 有 begin 但没有 end</translation>
    </message>
    <message>
        <source>End pattern of rule %1 does not compile: %2</source>
        <translation>规则 %1 的结束模式无法编译：%2</translation>
    </message>
    <message>
        <source>Captures of rule %1 are not a dictionary</source>
        <translation>规则 %1 的捕获不是字典</translation>
    </message>
    <message>
        <source>Capture %1 of rule %2 is not a group number</source>
        <translation>规则 %2 的捕获 %1 不是组号</translation>
    </message>
    <message>
        <source>%1 of rule %2 is not a string</source>
        <translation>规则 %2 的 %1 不是字符串</translation>
    </message>
    <message>
        <source>Pattern of rule %1 does not compile: %2</source>
        <translation>规则 %1 的模式无法编译：%2</translation>
    </message>
</context>
<context>
    <name>dirir::TextEditorComponent</name>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
</context>
<context>
    <name>dirir::TextEditorController</name>
    <message>
        <source>%1 ranges</source>
        <translation>%1 个选区</translation>
    </message>
    <message>
        <source>Line %1, Column %2</source>
        <translation>第 %1 行，第 %2 列</translation>
    </message>
    <message>
        <source>, Offset %1</source>
        <translation>，偏移 %1</translation>
    </message>
    <message>
        <source> | %1 chars selected</source>
        <translation> | 已选 %1 个字符</translation>
    </message>
    <message>
        <source> | scope: </source>
        <translation> | 作用域：</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation>（%1）</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Start recording in the first window as soon as the program is up.</source>
        <translation>程序启动后立即在第一个窗口中开始录音。</translation>
    </message>
</context>
</TS>
