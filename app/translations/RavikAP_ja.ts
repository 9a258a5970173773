<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KorvexText</name>
    <message>
        <source>Cannot write the counter dump %1.</source>
        <translation>カウンタダンプ %1 に書き込めません。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Can not find WinPcap!</source>
        <translation>パケットキャプチャドライバが見つかりません。</translation>
    </message>
    <message>
        <source>Korvex Window already exists!</source>
        <translation>Korvex Window はすでに起動しています。</translation>
    </message>
    <message>
        <source>Korvex QoS exists. Please close it!</source>
        <translation>Korvex QoS が起動しています。終了してください。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」を開けません。%2</translation>
    </message>
    <message>
        <source>File %1 doesn&apos;t exist!</source>
        <translation>ファイル %1 が存在しません。</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>注意</translation>
    </message>
    <message>
        <source>WorkSpace %1 could not be saved: %2</source>
        <translation>ワークスペース %1 を保存できませんでした: %2</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Software:</source>
        <translation>ソフトウェア:</translation>
    </message>
    <message>
        <source>Hardware:</source>
        <translation>ハードウェア:</translation>
    </message>
    <message>
        <source>Control Window</source>
        <translation>コントロールウィンドウ</translation>
    </message>
    <message>
        <source>Resources</source>
        <translation>リソース</translation>
    </message>
    <message>
        <source>Korvex Ethernet Adapter</source>
        <translation>Korvex イーサネットアダプタ</translation>
    </message>
    <message>
        <source>Port A</source>
        <translation>ポート A</translation>
    </message>
    <message>
        <source>Port B</source>
        <translation>ポート B</translation>
    </message>
    <message>
        <source>Capture Setup</source>
        <translation>キャプチャ設定</translation>
    </message>
    <message>
        <source>Media Type Setup_Port A &amp; B</source>
        <translation>メディアタイプ設定_ポート A &amp; B</translation>
    </message>
    <message>
        <source>Media Type Setup</source>
        <translation>メディアタイプ設定</translation>
    </message>
    <message>
        <source>XTrailer Setup</source>
        <translation>X-Trailer 設定</translation>
    </message>
    <message>
        <source>Flow Control Setup</source>
        <translation>フロー制御設定</translation>
    </message>
    <message>
        <source>Rx BERT Setup</source>
        <translation>受信 BERT 設定</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>アドレス帳</translation>
    </message>
    <message>
        <source>Save WorkSpace As...</source>
        <translation>名前を付けてワークスペースを保存...</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>設定ファイル</translation>
    </message>
    <message>
        <source>FPGA Download</source>
        <translation>FPGA ダウンロード</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新規(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Load Default WorkSpace</source>
        <translation>既定のワークスペースを読み込む(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>名前を付けて保存(&amp;A)...</translation>
    </message>
    <message>
        <source>Load Monitor Log</source>
        <translation>モニタログを読み込む</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>切り取り(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Alarm Info</source>
        <translation>アラーム情報</translation>
    </message>
    <message>
        <source>Log Window</source>
        <translation>ログウィンドウ</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>キャプチャ</translation>
    </message>
    <message>
        <source>Capture Window</source>
        <translation>キャプチャウィンドウ</translation>
    </message>
    <message>
        <source>Port A </source>
        <translation>ポート A </translation>
    </message>
    <message>
        <source>Port B </source>
        <translation>ポート B </translation>
    </message>
    <message>
        <source>Capture Option</source>
        <translation>キャプチャオプション</translation>
    </message>
    <message>
        <source>Media Type</source>
        <translation>メディアタイプ</translation>
    </message>
    <message>
        <source>Set Media Type</source>
        <translation>メディアタイプの設定</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>統計</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>メーター</translation>
    </message>
    <message>
        <source>DashBoard</source>
        <translation>ダッシュボード</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>しきい値</translation>
    </message>
    <message>
        <source>Counter Window</source>
        <translation>カウンタウィンドウ</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>カウンタ</translation>
    </message>
    <message>
        <source>Matrix Setup</source>
        <translation>マトリクス設定</translation>
    </message>
    <message>
        <source>X-Trailer</source>
        <translation>X-Trailer 設定</translation>
    </message>
    <message>
        <source>Flow Control</source>
        <translation>フロー制御</translation>
    </message>
    <message>
        <source>Rx BERT</source>
        <translation>受信 BERT</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>IFG Converter</source>
        <translation>IFG 変換</translation>
    </message>
    <message>
        <source>Device Info</source>
        <translation>デバイス情報</translation>
    </message>
    <message>
        <source>Device Discovery</source>
        <translation>デバイスの検出</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>モニタ</translation>
    </message>
    <message>
        <source>Meters</source>
        <translation>メーター表示</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>ウィンドウ(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>重ねて表示(&amp;C)</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>上下に並べて表示(&amp;H)</translation>
    </message>
    <message>
        <source>Tile &amp;Vertically</source>
        <translation>左右に並べて表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Minimize All</source>
        <translation>すべて最小化(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Arrange All</source>
        <translation>すべて整列(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>バージョン情報(&amp;A)...</translation>
    </message>
    <message>
        <source>Load Default WorkSpace</source>
        <translation>既定のワークスペースを読み込む</translation>
    </message>
    <message>
        <source>Tile Horizontally</source>
        <translation>上下に並べて表示</translation>
    </message>
    <message>
        <source>View Capture Window</source>
        <translation>キャプチャウィンドウを表示</translation>
    </message>
    <message>
        <source>View Counter</source>
        <translation>カウンタを表示</translation>
    </message>
    <message>
        <source>View Dashboard</source>
        <translation>ダッシュボードを表示</translation>
    </message>
    <message>
        <source>View Alarm Info</source>
        <translation>アラーム情報を表示</translation>
    </message>
    <message>
        <source>Set Language</source>
        <translation>言語の設定</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Korvex Window must be restarted to take effect</source>
        <translation>変更を有効にするには Korvex Window を</translation>
    </message>
    <message>
        <source>after changing language!</source>
        <translation>再起動してください。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>ログを保存</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>ログを表示</translation>
    </message>
    <message>
        <source>Local Log</source>
        <translation>ローカルログ</translation>
    </message>
    <message>
        <source>Remote Log</source>
        <translation>リモートログ</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>ログファイル</translation>
    </message>
    <message>
        <source>File name or path error!</source>
        <translation>ファイル名またはパスが正しくありません。</translation>
    </message>
    <message>
        <source>File is completed!</source>
        <translation>ファイルが完成しました。</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>ファイル %1 を作成できません</translation>
    </message>
    <message>
        <source>Delete All Addresses</source>
        <translation>すべてのアドレスを削除</translation>
    </message>
    <message>
        <source>100 Addresses at most!</source>
        <translation>アドレスは最大 100 件までです。</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>よろしいですか?</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 はすでに存在します。
置き換えますか?</translation>
    </message>
    <message>
        <source>Confirm Save As</source>
        <translation>名前を付けて保存の確認</translation>
    </message>
    <message>
        <source>Please input a name.</source>
        <translation>名前を入力してください。</translation>
    </message>
    <message>
        <source>File Not Exists!</source>
        <translation>ファイルが存在しません。</translation>
    </message>
    <message>
        <source>File Already Exists,Overwrite It?</source>
        <translation>ファイルはすでに存在します。上書きしますか?</translation>
    </message>
    <message>
        <source>Please Input a Integer Less Than %1</source>
        <translation>%1 より小さい整数を入力してください</translation>
    </message>
    <message>
        <source>Please Input a Integer Greate Than %1</source>
        <translation>%1 より大きい整数を入力してください</translation>
    </message>
    <message>
        <source>Could not allocate the memory!</source>
        <translation>メモリを確保できませんでした。</translation>
    </message>
    <message>
        <source>Export to Excel file?</source>
        <translation>Excel ファイルにエクスポートしますか?</translation>
    </message>
    <message>
        <source>File %1 already exists
Ok to overwrite ?</source>
        <translation>ファイル %1 はすでに存在します。
上書きしてもよろしいですか?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Export to %1 fail: %2</source>
        <translation>%1 へのエクスポートに失敗しました: %2</translation>
    </message>
    <message>
        <source>invalid value</source>
        <translation>無効な値です</translation>
    </message>
    <message>
        <source>Create File?</source>
        <translation>ファイルを作成しますか?</translation>
    </message>
    <message>
        <source>Write Statistics to file %1 fail!</source>
        <translation>統計をファイル %1 に書き込めませんでした。</translation>
    </message>
    <message>
        <source>Load Counter Window Config file %1 fail!</source>
        <translation>カウンタウィンドウ設定ファイル %1 を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Save Counter Window Row config file %1 fail!</source>
        <translation>カウンタウィンドウの行設定ファイル %1 を保存できませんでした。</translation>
    </message>
    <message>
        <source>FPGA file error!</source>
        <translation>FPGA ファイルのエラーです。</translation>
    </message>
    <message>
        <source>Only up to 6 MPLS Labels are supported.</source>
        <translation>MPLS ラベルは 6 個までしか使用できません。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;.</source>
        <translation>ファイル「%1」を開けません。</translation>
    </message>
    <message>
        <source>invalid password!</source>
        <translation>パスワードが正しくありません。</translation>
    </message>
    <message>
        <source>File %1 could not be written!</source>
        <translation>ファイル %1 に書き込めませんでした。</translation>
    </message>
    <message>
        <source>Please wait!</source>
        <translation>しばらくお待ちください。</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>load Address Book</source>
        <translation>アドレス帳を読み込む</translation>
    </message>
    <message>
        <source>Save AddressBook</source>
        <translation>アドレス帳を保存</translation>
    </message>
    <message>
        <source>** Right click to select cell and Left click to drag cell</source>
        <translation>** 右クリックでセルを選択し、左クリックでセルをドラッグします</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>New Address</source>
        <translation>新しいアドレス</translation>
    </message>
    <message>
        <source>Edit Address</source>
        <translation>アドレスの編集</translation>
    </message>
    <message>
        <source>Delete Address</source>
        <translation>アドレスの削除</translation>
    </message>
    <message>
        <source>Sort Items</source>
        <translation>項目の並べ替え</translation>
    </message>
    <message>
        <source>New/Edit Address</source>
        <translation>アドレスの新規作成/編集</translation>
    </message>
    <message>
        <source>Item:</source>
        <translation>項目:</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>名前: </translation>
    </message>
    <message>
        <source>Medium: </source>
        <translation>媒体: </translation>
    </message>
    <message>
        <source>HW Address: </source>
        <translation>HW アドレス: </translation>
    </message>
    <message>
        <source>IP Address: </source>
        <translation>IP アドレス: </translation>
    </message>
    <message>
        <source>IPX: </source>
        <translation>IPX アドレス: </translation>
    </message>
    <message>
        <source>Type: </source>
        <translation>種類: </translation>
    </message>
    <message>
        <source>Description: </source>
        <translation>説明: </translation>
    </message>
    <message>
        <source>A&amp;dd and Next</source>
        <translation>追加して次へ(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>追加(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>Please input integrated HW Address.</source>
        <translation>HW アドレスをすべての桁まで入力してください。</translation>
    </message>
    <message>
        <source>Please input integrated IPX Address.</source>
        <translation>IPX アドレスをすべての桁まで入力してください。</translation>
    </message>
    <message>
        <source>&amp;Load From File</source>
        <translation>ファイルから読み込む(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Save To File</source>
        <translation>ファイルに保存(&amp;S)</translation>
    </message>
    <message>
        <source>Set Data Length</source>
        <translation>データ長の設定</translation>
    </message>
    <message>
        <source>Data Pattern Length :</source>
        <translation>データパターン長 :</translation>
    </message>
    <message>
        <source>Input The Length of Data</source>
        <translation>データ長の入力</translation>
    </message>
    <message>
        <source>Export to Excel File</source>
        <translation>Excel ファイルにエクスポート</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>Font Setup</source>
        <translation>フォントの設定</translation>
    </message>
    <message>
        <source>clear counters</source>
        <translation>カウンタをクリア</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Start Selected Port Counter</source>
        <translation>選択したポートのカウンタを開始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stop Selected Port Counter</source>
        <translation>選択したポートのカウンタを停止</translation>
    </message>
    <message>
        <source>Start All</source>
        <translation>すべて開始</translation>
    </message>
    <message>
        <source>Start All Counter</source>
        <translation>すべてのカウンタを開始</translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation>すべて停止</translation>
    </message>
    <message>
        <source>Stop All Counter</source>
        <translation>すべてのカウンタを停止</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>adjust column height</source>
        <translation>列の幅を調整</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>adjust row height</source>
        <translation>行の高さを調整</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Item Select</source>
        <translation>項目の選択</translation>
    </message>
    <message>
        <source>Hide Zero Rows</source>
        <translation>ゼロの行を隠す</translation>
    </message>
    <message>
        <source>Clear Counter</source>
        <translation>カウンタのクリア</translation>
    </message>
    <message>
        <source>Clear Counter (Current Port)</source>
        <translation>カウンタのクリア (現在のポート)</translation>
    </message>
    <message>
        <source>Clear Counter (Two Ports)</source>
        <translation>カウンタのクリア (両ポート)</translation>
    </message>
    <message>
        <source>Start Write Statistics to file</source>
        <translation>統計のファイル書き込みを開始</translation>
    </message>
    <message>
        <source>Stop Write Statistics to file</source>
        <translation>統計のファイル書き込みを停止</translation>
    </message>
    <message>
        <source>Export To Excel</source>
        <translation>Excel にエクスポート</translation>
    </message>
    <message>
        <source>Save Couner Report...</source>
        <translation>カウンタレポートの保存...</translation>
    </message>
    <message>
        <source>Please input the Width of Column:</source>
        <translation>列の幅を入力してください:</translation>
    </message>
    <message>
        <source>Column Width</source>
        <translation>列の幅</translation>
    </message>
    <message>
        <source>Please input the Heigth of Row:</source>
        <translation>行の高さを入力してください:</translation>
    </message>
    <message>
        <source>Row Height</source>
        <translation>行の高さ</translation>
    </message>
    <message>
        <source>Counter Window-Recording Statisctics...</source>
        <translation>カウンタウィンドウ - 統計を記録中...</translation>
    </message>
    <message>
        <source>Counter Window row selection</source>
        <translation>カウンタウィンドウの行の選択</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定値</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Save Statistics To File</source>
        <translation>統計をファイルに保存</translation>
    </message>
    <message>
        <source>Invoke a standard windows file dialog that allows directory navigation and file choice.</source>
        <translation>フォルダを移動してファイルを選べる標準のファイルダイアログを開きます。</translation>
    </message>
    <message>
        <source>Formatted Text (Space delimited)</source>
        <translation>書式付きテキスト (スペース区切り)</translation>
    </message>
    <message>
        <source>Writing...</source>
        <translation>書き込み中...</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>ファイル名:</translation>
    </message>
    <message>
        <source>Frequency: </source>
        <translation>間隔: </translation>
    </message>
    <message>
        <source>(minute)</source>
        <translation>(分)</translation>
    </message>
    <message>
        <source>File  Format:</source>
        <translation>ファイル形式:</translation>
    </message>
    <message>
        <source>File to Write Statistics</source>
        <translation>統計を書き込むファイル</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Automatically Set &quot;Bottom of Stack&quot; Bit</source>
        <translation>&quot;Bottom of Stack&quot; ビットを自動的に設定する</translation>
    </message>
    <message>
        <source>** Note</source>
        <translation>** 注意</translation>
    </message>
    <message>
        <source>The label selected in the list box corrospond to the </source>
        <translation>リストボックスで選択したラベルが、</translation>
    </message>
    <message>
        <source>label actived for editing.</source>
        <translation>編集の対象になるラベルです。</translation>
    </message>
    <message>
        <source>Total MPLS labels added :</source>
        <translation>追加した MPLS ラベルの数 :</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP アドレス</translation>
    </message>
    <message>
        <source>Hit Count</source>
        <translation>ヒット数</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC アドレス</translation>
    </message>
    <message>
        <source>Vender ID</source>
        <translation>ベンダー ID</translation>
    </message>
    <message>
        <source>FPGA Download-About 5 minutes</source>
        <translation>FPGA ダウンロード - 約 5 分</translation>
    </message>
    <message>
        <source>Download </source>
        <translation>ダウンロード </translation>
    </message>
    <message>
        <source>Command</source>
        <translation>コマンド</translation>
    </message>
    <message>
        <source>Forced</source>
        <translation>固定設定</translation>
    </message>
    <message>
        <source>NW- Ability</source>
        <translation>オートネゴシエーション能力</translation>
    </message>
    <message>
        <source>Auto-Negotiation</source>
        <translation>オートネゴシエーション</translation>
    </message>
    <message>
        <source>Advertise the above link capability !!</source>
        <translation>上記のリンク能力を通知します。</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <source>Password </source>
        <translation>パスワード </translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Read/Write PHY</source>
        <translation>PHY の読み書き</translation>
    </message>
    <message>
        <source>Register Address (hex) :</source>
        <translation>レジスタアドレス (16 進) :</translation>
    </message>
    <message>
        <source>PHY data (Hex) :</source>
        <translation>PHY データ (16 進) :</translation>
    </message>
    <message>
        <source>PHY address (Hex) :</source>
        <translation>PHY アドレス (16 進) :</translation>
    </message>
    <message>
        <source>Tx-XTrailer</source>
        <translation>送信 X-Trailer</translation>
    </message>
    <message>
        <source>Rx-XTrailer</source>
        <translation>受信 X-Trailer</translation>
    </message>
    <message>
        <source>Enable Rx BERT</source>
        <translation>受信 BERT を有効にする</translation>
    </message>
    <message>
        <source>DI Offset : </source>
        <translation>DI オフセット : </translation>
    </message>
    <message>
        <source>Enable Tx X-Trailer</source>
        <translation>送信 X-Trailer を有効にする</translation>
    </message>
    <message>
        <source>Reset Tx Serial Number</source>
        <translation>送信シリアル番号をリセット</translation>
    </message>
    <message>
        <source>user must confirm the DI setup is
consistent on both Tx &amp; Rx side!</source>
        <translation>DI の設定が送信側と受信側で
一致していることを確認してください。</translation>
    </message>
    <message>
        <source>Loopback Test</source>
        <translation>ループバックテスト</translation>
    </message>
    <message>
        <source>Enable Timestamp (T1) Append</source>
        <translation>タイムスタンプ (T1) を付加する</translation>
    </message>
    <message>
        <source>Enable Rx-XTrailer</source>
        <translation>受信 X-Trailer を有効にする</translation>
    </message>
    <message>
        <source>Enable Flow Control</source>
        <translation>フロー制御を有効にする</translation>
    </message>
    <message>
        <source>%1 Link Down</source>
        <translation>%1 リンクダウン</translation>
    </message>
    <message>
        <source>%1 %2 Full</source>
        <translation>%1 %2 全二重</translation>
    </message>
    <message>
        <source>%1 %2 Half</source>
        <translation>%1 %2 半二重</translation>
    </message>
    <message>
        <source>Mode: PG mode</source>
        <translation>モード: PG モード</translation>
    </message>
    <message>
        <source>Mode: NIC mode</source>
        <translation>モード: NIC モード</translation>
    </message>
    <message>
        <source>Mode: TAP mode</source>
        <translation>モード: TAP モード</translation>
    </message>
    <message>
        <source>Do you really wish to change to TAP Mode?</source>
        <translation>TAP モードに切り替えてもよろしいですか?</translation>
    </message>
    <message>
        <source>Do you really wish to change to PG Mode?</source>
        <translation>PG モードに切り替えてもよろしいですか?</translation>
    </message>
    <message>
        <source>Do you really wish to change to NIC A Mode?</source>
        <translation>NIC A モードに切り替えてもよろしいですか?</translation>
    </message>
    <message>
        <source>Do you really wish to change to NIC B Mode?</source>
        <translation>NIC B モードに切り替えてもよろしいですか?</translation>
    </message>
    <message>
        <source>Korvex not detected! Please check again!</source>
        <translation>Korvex が検出されません。もう一度確認してください。</translation>
    </message>
    <message>
        <source>Unable to connect to Korvex! Please check again!</source>
        <translation>Korvex に接続できません。もう一度確認してください。</translation>
    </message>
    <message>
        <source>IP formart should be XXX.XXX.XXX.XXX</source>
        <translation>IP アドレスは XXX.XXX.XXX.XXX の形式で入力してください</translation>
    </message>
    <message>
        <source>Warnings- Incorrect format</source>
        <translation>警告 - 形式が正しくありません</translation>
    </message>
    <message>
        <source>SRecord Files</source>
        <translation>S レコードファイル</translation>
    </message>
    <message>
        <source>Cannot open file %1.</source>
        <translation>ファイル %1 を開けません。</translation>
    </message>
    <message>
        <source>The file holds more than 2032 bytes; only the first 2032 were loaded.</source>
        <translation>ファイルが 2032 バイトを超えています。先頭の 2032 バイトだけを読み込みました。</translation>
    </message>
    <message>
        <source>Cannot create file %1.</source>
        <translation>ファイル %1 を作成できません。</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Formatted Text</source>
        <translation>書式付きテキスト</translation>
    </message>
    <message>
        <source>CSV (Comma delimited)</source>
        <translation>CSV (カンマ区切り)</translation>
    </message>
    <message>
        <source>Text (Tab delimited)</source>
        <translation>テキスト (タブ区切り)</translation>
    </message>
    <message>
        <source>Text File</source>
        <translation>テキストファイル</translation>
    </message>
    <message>
        <source>FPGA</source>
        <translation>FPGA イメージ</translation>
    </message>
    <message>
        <source>Enc File Export</source>
        <translation>Enc ファイルのエクスポート</translation>
    </message>
    <message>
        <source>  Export  </source>
        <translation>  エクスポート  </translation>
    </message>
    <message>
        <source>All packets</source>
        <translation>すべてのパケット</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>ファイル「%1」を作成できません。%2</translation>
    </message>
    <message>
        <source>%1 written. %2 field(s) longer than 30 characters were cut to 30 characters to fit their columns.</source>
        <translation>%1 を書き込みました。30 文字を超える %2 個のフィールドは、列に収まるよう 30 文字に切り詰めました。</translation>
    </message>
    <message>
        <source>Cannot open file.</source>
        <translation>ファイルを開けません。</translation>
    </message>
    <message>
        <source>Write File Failure</source>
        <translation>ファイルの書き込みに失敗しました</translation>
    </message>
    <message>
        <source>Read file failure</source>
        <translation>ファイルの読み込みに失敗しました</translation>
    </message>
    <message>
        <source>Can not start %1 to open %2</source>
        <translation>%2 を開くための %1 を起動できません</translation>
    </message>
    <message>
        <source>Can not start %1 to open %2: %3</source>
        <translation>%2 を開くための %1 を起動できません: %3</translation>
    </message>
    <message>
        <source>The .exe file is invalid.</source>
        <translation>実行ファイルが無効です。</translation>
    </message>
    <message>
        <source>The specified file was not found.</source>
        <translation>指定されたファイルが見つかりません。</translation>
    </message>
    <message>
        <source>The specified path was not found.</source>
        <translation>指定されたパスが見つかりません。</translation>
    </message>
    <message>
        <source>Open %1 error!</source>
        <translation>%1 を開けませんでした。</translation>
    </message>
    <message>
        <source>Packets/s</source>
        <translation>パケット/秒</translation>
    </message>
    <message>
        <source>Utilization</source>
        <translation>使用率</translation>
    </message>
    <message>
        <source>Errors/s</source>
        <translation>エラー/秒</translation>
    </message>
    <message>
        <source>Meter Threshold Config</source>
        <translation>メーターのしきい値設定</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>すべてリセット</translation>
    </message>
    <message>
        <source>Sampling Rate:</source>
        <translation>サンプリング間隔:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>All packets </source>
        <translation>すべてのパケット </translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>ウィザード</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Capture by size</source>
        <translation>サイズでキャプチャ</translation>
    </message>
    <message>
        <source>Size less than lower bound</source>
        <translation>下限より小さいサイズ</translation>
    </message>
    <message>
        <source>Size larger than upper bound</source>
        <translation>上限より大きいサイズ</translation>
    </message>
    <message>
        <source>Size between lower bound and upper bound </source>
        <translation>下限と上限の間のサイズ </translation>
    </message>
    <message>
        <source> All User Defined</source>
        <translation> すべてユーザー定義</translation>
    </message>
    <message>
        <source>General</source>
        <translation>全般</translation>
    </message>
    <message>
        <source>Filter 1</source>
        <translation>フィルタ 1</translation>
    </message>
    <message>
        <source>Filter 2</source>
        <translation>フィルタ 2</translation>
    </message>
    <message>
        <source>Buffer</source>
        <translation>バッファ</translation>
    </message>
    <message>
        <source>Capture setup</source>
        <translation>キャプチャの設定</translation>
    </message>
    <message>
        <source>Advanced setup</source>
        <translation>詳細設定</translation>
    </message>
    <message>
        <source>CRC error</source>
        <translation>CRC エラー</translation>
    </message>
    <message>
        <source>Alignment error</source>
        <translation>アライメントエラー</translation>
    </message>
    <message>
        <source>Dribble error</source>
        <translation>ドリブルエラー</translation>
    </message>
    <message>
        <source>Serial number error (PG only) </source>
        <translation>シリアル番号エラー (PG のみ) </translation>
    </message>
    <message>
        <source>(DI) Checksum error (PG only) </source>
        <translation>(DI) チェックサムエラー (PG のみ) </translation>
    </message>
    <message>
        <source>Lower bound:</source>
        <translation>下限:</translation>
    </message>
    <message>
        <source>Upper bound:</source>
        <translation>上限:</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>テンプレート</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Src Port</source>
        <translation>送信元ポート</translation>
    </message>
    <message>
        <source>Dst Port</source>
        <translation>宛先ポート</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガ</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>マスク</translation>
    </message>
    <message>
        <source>Station 1</source>
        <translation>ステーション 1</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Station 2</source>
        <translation>ステーション 2</translation>
    </message>
    <message>
        <source>Apply Any to highlighted  station</source>
        <translation>選択したステーションに Any を適用</translation>
    </message>
    <message>
        <source> Capture file</source>
        <translation> キャプチャファイル</translation>
    </message>
    <message>
        <source>File :</source>
        <translation>ファイル :</translation>
    </message>
    <message>
        <source>Filename prefix :</source>
        <translation>ファイル名の接頭辞 :</translation>
    </message>
    <message>
        <source>Select Default Directory</source>
        <translation>既定のフォルダの選択</translation>
    </message>
    <message>
        <source>Folder &apos;%1&apos; does not exist.</source>
        <translation>フォルダ「%1」は存在しません。</translation>
    </message>
    <message>
        <source>Adapter Name: %1</source>
        <translation>アダプタ名: %1</translation>
    </message>
    <message>
        <source>Description: %1</source>
        <translation>説明: %1</translation>
    </message>
    <message>
        <source>MAC Address: %1</source>
        <translation>MAC アドレス: %1</translation>
    </message>
    <message>
        <source>IP Address: %1</source>
        <translation>IP アドレス: %1</translation>
    </message>
    <message>
        <source>IP Mask: %1</source>
        <translation>サブネットマスク: %1</translation>
    </message>
    <message>
        <source>Gateway IP: %1</source>
        <translation>ゲートウェイ IP: %1</translation>
    </message>
    <message>
        <source>_Port A</source>
        <translation>_ポート A</translation>
    </message>
    <message>
        <source>_Port B</source>
        <translation>_ポート B</translation>
    </message>
    <message>
        <source>Specified file does not exist!</source>
        <translation>指定されたファイルは存在しません。</translation>
    </message>
    <message>
        <source>Specified file does not exists!</source>
        <translation>指定されたファイルは存在しません。</translation>
    </message>
    <message>
        <source>The number of Meter Log Form exceeds 20, please close some of them</source>
        <translation>メーターログのウィンドウが 20 を超えました。いくつか閉じてください。</translation>
    </message>
    <message>
        <source>The file %1 is empty.</source>
        <translation>ファイル %1 は空です。</translation>
    </message>
    <message>
        <source>TimeStamp</source>
        <translation>タイムスタンプ</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>ダッシュボード</translation>
    </message>
    <message>
        <source>Threshold Config</source>
        <translation>しきい値の設定</translation>
    </message>
    <message>
        <source>Show Diagram</source>
        <translation>グラフを表示</translation>
    </message>
    <message>
        <source>View All Prot</source>
        <translation>すべてのポートを表示</translation>
    </message>
    <message>
        <source>Save Meters Interval</source>
        <translation>メーターの保存間隔</translation>
    </message>
    <message>
        <source>Set Refresh Timer</source>
        <translation>更新間隔の設定</translation>
    </message>
    <message>
        <source>Refresh Rate: 1 (sec) </source>
        <translation>更新間隔: 1 (秒) </translation>
    </message>
    <message>
        <source>Collisions/s</source>
        <translation>コリジョン/秒</translation>
    </message>
    <message>
        <source>Cannot create %1 directory.</source>
        <translation>フォルダ %1 を作成できません。</translation>
    </message>
    <message>
        <source>Close Diagram</source>
        <translation>グラフを閉じる</translation>
    </message>
    <message>
        <source>Save to Chart Files Interval</source>
        <translation>グラフファイルへの保存間隔</translation>
    </message>
    <message>
        <source>Save Interval (minute): </source>
        <translation>保存間隔 (分): </translation>
    </message>
    <message>
        <source>Data Refresh Rate</source>
        <translation>データの更新間隔</translation>
    </message>
    <message>
        <source>Refresh Interval (1 ~ 10 seconds): </source>
        <translation>更新間隔 (1 ~ 10 秒): </translation>
    </message>
    <message>
        <source>Refresh Rate: %1 (sec)</source>
        <translation>更新間隔: %1 (秒)</translation>
    </message>
    <message>
        <source>Capture Window_Port A &amp; B</source>
        <translation>キャプチャウィンドウ_ポート A &amp; B</translation>
    </message>
    <message>
        <source>Previous captured data in capture files (with prefix %1)
will be lost by replacing with new captured data.
Are you sure to proceed?</source>
        <translation>キャプチャファイル (接頭辞 %1) にある以前のキャプチャデータは、
新しいキャプチャデータで置き換えられて失われます。
続行してもよろしいですか?</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>前のページ</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>次のページ</translation>
    </message>
    <message>
        <source>Start Capture</source>
        <translation>キャプチャ開始</translation>
    </message>
    <message>
        <source>Stop Capture</source>
        <translation>キャプチャ停止</translation>
    </message>
    <message>
        <source>Export to excel format</source>
        <translation>Excel 形式でエクスポート</translation>
    </message>
    <message>
        <source>Invoke Ethereal</source>
        <translation>Ethereal を起動</translation>
    </message>
    <message>
        <source>Invoke WireShark</source>
        <translation>WireShark を起動</translation>
    </message>
    <message>
        <source>Load .dts file</source>
        <translation>.dts ファイルを読み込む</translation>
    </message>
    <message>
        <source>Total Captured:</source>
        <translation>キャプチャ総数:</translation>
    </message>
    <message>
        <source>Page:</source>
        <translation>ページ:</translation>
    </message>
    <message>
        <source>Save Captured Result...</source>
        <translation>キャプチャ結果の保存...</translation>
    </message>
    <message>
        <source>The workbook %1 could not be written: %2</source>
        <translation>ワークブック %1 に書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>Current Packet can not be decoded: </source>
        <translation>現在のパケットはデコードできません: </translation>
    </message>
    <message>
        <source>Set Captured Option</source>
        <translation>キャプチャオプションの設定</translation>
    </message>
    <message>
        <source>Open captured  *.enc file with</source>
        <translation>キャプチャした *.enc ファイルを開くプログラム</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>単位:</translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation>レート:</translation>
    </message>
    <message>
        <source>Speed (M) :</source>
        <translation>速度 (M) :</translation>
    </message>
    <message>
        <source>Frame Size :</source>
        <translation>フレームサイズ :</translation>
    </message>
    <message>
        <source>Gap Value :</source>
        <translation>ギャップ値 :</translation>
    </message>
    <message>
        <source>Get IFG Value</source>
        <translation>IFG 値を求める</translation>
    </message>
    <message>
        <source>Get Unit Type</source>
        <translation>単位の値を求める</translation>
    </message>
    <message>
        <source>Frame Edit_Port A</source>
        <translation>フレーム編集_ポート A</translation>
    </message>
    <message>
        <source>Frame Edit_Port B</source>
        <translation>フレーム編集_ポート B</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Set length</source>
        <translation>長さの設定</translation>
    </message>
    <message>
        <source>Set pattern</source>
        <translation>パターンの設定</translation>
    </message>
    <message>
        <source>Frame type</source>
        <translation>フレームタイプ</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>タグ</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Show MPLS Tag</source>
        <translation>MPLS タグを表示</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>増加</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>減少</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>ランダム</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Can&apos;t set pattern on the Protocol header!!</source>
        <translation>プロトコルヘッダーにはパターンを設定できません!!</translation>
    </message>
    <message>
        <source>Input Box</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Please input length (%1-2000)</source>
        <translation>長さを入力してください (%1-2000)</translation>
    </message>
    <message>
        <source>The Max Length is 2000 !</source>
        <translation>最大長は 2000 です !</translation>
    </message>
    <message>
        <source>The min Length is %1 !</source>
        <translation>最小長は %1 です !</translation>
    </message>
    <message>
        <source>Entry %1</source>
        <translation>エントリ %1</translation>
    </message>
</context>
</TS>
