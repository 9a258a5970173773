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
        <source>%1 s/sample</source>
        <translation>%1 秒/サンプル</translation>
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
        <source>&apos;%1&apos; is not a valid hexadecimal byte</source>
        <translation>&apos;%1&apos; は有効な 16 進数のバイトではありません</translation>
    </message>
    <message>
        <source>Row %1, column &quot;%2&quot;: %3</source>
        <translation>行 %1、列「%2」: %3</translation>
    </message>
    <message>
        <source>Transmit count: %1</source>
        <translation>送信回数: %1</translation>
    </message>
    <message>
        <source>Preamble (byte)</source>
        <translation>プリアンブル (バイト)</translation>
    </message>
    <message>
        <source>Packet Length (byte)</source>
        <translation>パケット長 (バイト)</translation>
    </message>
    <message>
        <source>Pattern (byte)</source>
        <translation>パターン (バイト)</translation>
    </message>
    <message>
        <source>Frame Gap (bit time)</source>
        <translation>フレームギャップ (ビットタイム)</translation>
    </message>
    <message>
        <source>Append CRC</source>
        <translation>CRC 付加</translation>
    </message>
    <message>
        <source>CRC Error</source>
        <translation>CRC エラー</translation>
    </message>
    <message>
        <source>Alignment Error</source>
        <translation>アライメントエラー</translation>
    </message>
    <message>
        <source>Dribble Error</source>
        <translation>ドリブルエラー</translation>
    </message>
    <message>
        <source>IP Checksum Error</source>
        <translation>IP チェックサムエラー</translation>
    </message>
    <message>
        <source>IP Header Offset</source>
        <translation>IP ヘッダーオフセット</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>the file is larger than %1 bytes</source>
        <translation>ファイルが %1 バイトを超えています</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>ファイルが空です</translation>
    </message>
    <message>
        <source>its first line is not a mode line (C or S, count, comma, TxBERT digit)</source>
        <translation>1 行目がモード行 (C または S、回数、カンマ、TxBERT の数字) ではありません</translation>
    </message>
    <message>
        <source>File %1 could not be loaded: %2</source>
        <translation>ファイル %1 を読み込めませんでした: %2</translation>
    </message>
    <message>
        <source>the capture file library does not read it</source>
        <translation>キャプチャファイルライブラリが読み取れません</translation>
    </message>
    <message>
        <source>it is damaged after frame %1</source>
        <translation>フレーム %1 の後が破損しています</translation>
    </message>
    <message>
        <source>The specified packet pattern is not an IP packet, please modify it as an IP packet.</source>
        <translation>指定されたパケットパターンは IP パケットではありません。IP パケットに変更してください。</translation>
    </message>
    <message>
        <source>Invalid pattern format!</source>
        <translation>パターンの形式が正しくありません!</translation>
    </message>
    <message>
        <source>Matrix already contains 128 frames!</source>
        <translation>マトリックスには既に 128 フレームがあります!</translation>
    </message>
    <message>
        <source>Enter the number of added frames (1 ~ %1):</source>
        <translation>追加するフレーム数を入力してください (1 ~ %1):</translation>
    </message>
    <message>
        <source>Invalid input</source>
        <translation>入力が正しくありません</translation>
    </message>
    <message>
        <source>Can&apos;t copy an empty row!</source>
        <translation>空の行はコピーできません!</translation>
    </message>
    <message>
        <source>the workbook has no part %1</source>
        <translation>ワークブックにパート %1 がありません</translation>
    </message>
    <message>
        <source>its part %1 is larger than %2 bytes</source>
        <translation>パート %1 が %2 バイトを超えています</translation>
    </message>
    <message>
        <source>its part %1 cannot be read</source>
        <translation>パート %1 を読み取れません</translation>
    </message>
    <message>
        <source>its part %1 is damaged</source>
        <translation>パート %1 が破損しています</translation>
    </message>
    <message>
        <source>its part %1 holds a document type declaration</source>
        <translation>パート %1 に文書型宣言が含まれています</translation>
    </message>
    <message>
        <source>its part %1 is no well-formed XML (%2)</source>
        <translation>パート %1 は整形式の XML ではありません (%2)</translation>
    </message>
    <message>
        <source>its part %1 ends too early</source>
        <translation>パート %1 が途中で終わっています</translation>
    </message>
    <message>
        <source>its sheet has a bad row number &quot;%1&quot;</source>
        <translation>シートの行番号「%1」が正しくありません</translation>
    </message>
    <message>
        <source>its sheet has a bad cell reference &quot;%1&quot;</source>
        <translation>シートのセル参照「%1」が正しくありません</translation>
    </message>
    <message>
        <source>its sheet refers to a shared string %1 that is not there</source>
        <translation>シートが存在しない共有文字列 %1 を参照しています</translation>
    </message>
    <message>
        <source>a cell of its sheet holds more than %1 characters</source>
        <translation>シートのセルが %1 文字を超えています</translation>
    </message>
    <message>
        <source>it is no workbook (not a readable zip package)</source>
        <translation>ワークブックではありません (読み取れる zip パッケージではありません)</translation>
    </message>
    <message>
        <source>it is no workbook (no main document)</source>
        <translation>ワークブックではありません (メイン文書がありません)</translation>
    </message>
    <message>
        <source>the workbook has no sheet</source>
        <translation>ワークブックにシートがありません</translation>
    </message>
    <message>
        <source>the workbook&apos;s first sheet is not in it</source>
        <translation>ワークブックの最初のシートが含まれていません</translation>
    </message>
    <message>
        <source>The port is transmitting packets, please stop transmitting to configure Matrix settings!</source>
        <translation>ポートがパケットを送信中です。マトリックスを設定するには送信を停止してください!</translation>
    </message>
    <message>
        <source>Please setup frames!</source>
        <translation>フレームを設定してください!</translation>
    </message>
    <message>
        <source>Please select frames!</source>
        <translation>フレームを選択してください!</translation>
    </message>
    <message>
        <source>File %1 could not be written: %2</source>
        <translation>ファイル %1 に書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>Copy selected cells</source>
        <translation>選択したセルをコピー</translation>
    </message>
    <message>
        <source>Paste selected cells</source>
        <translation>選択したセルに貼り付け</translation>
    </message>
    <message>
        <source>Insert Row</source>
        <translation>行の挿入</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>行の削除</translation>
    </message>
    <message>
        <source>Clear all settings?</source>
        <translation>すべての設定をクリアしますか?</translation>
    </message>
    <message>
        <source>Add Frames</source>
        <translation>フレームの追加</translation>
    </message>
    <message>
        <source>Please enter the width of column :</source>
        <translation>列の幅を入力してください:</translation>
    </message>
    <message>
        <source>Column Width (Max. width 1000)</source>
        <translation>列の幅 (最大 1000)</translation>
    </message>
    <message>
        <source>Maximum column width is 1000</source>
        <translation>列の幅の最大値は 1000 です</translation>
    </message>
    <message>
        <source>Load default settings?</source>
        <translation>既定の設定を読み込みますか?</translation>
    </message>
    <message>
        <source>File %1 dose not exist!</source>
        <translation>ファイル %1 は存在しません!</translation>
    </message>
    <message>
        <source>File name not entered!</source>
        <translation>ファイル名が入力されていません!</translation>
    </message>
    <message>
        <source>Speed Mode: 10M</source>
        <translation>速度モード: 10M</translation>
    </message>
    <message>
        <source>Speed Mode: 100M</source>
        <translation>速度モード: 100M</translation>
    </message>
    <message>
        <source>The inter frame gap is out of spec (48 ~ 134217727 BitTime)!</source>
        <translation>フレーム間ギャップが仕様の範囲外です (48 ~ 134217727 BitTime)!</translation>
    </message>
    <message>
        <source>Load default</source>
        <translation>既定値の読み込み</translation>
    </message>
    <message>
        <source>Load from file...</source>
        <translation>ファイルから読み込み...</translation>
    </message>
    <message>
        <source>Load from .dts file</source>
        <translation>.dts ファイルから読み込み</translation>
    </message>
    <message>
        <source>Export to Excel format</source>
        <translation>Excel 形式でエクスポート</translation>
    </message>
    <message>
        <source>Export to Matrix format</source>
        <translation>マトリックス形式でエクスポート</translation>
    </message>
    <message>
        <source> Clear all</source>
        <translation> すべてクリア</translation>
    </message>
    <message>
        <source>Add new frames</source>
        <translation>新しいフレームの追加</translation>
    </message>
    <message>
        <source>Set Column Width</source>
        <translation>列の幅の設定</translation>
    </message>
    <message>
        <source>Apply Matrix Settings</source>
        <translation>マトリックス設定の適用</translation>
    </message>
    <message>
        <source>Tx mode</source>
        <translation>送信モード</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>連続</translation>
    </message>
    <message>
        <source>Set counter</source>
        <translation>カウンタ設定</translation>
    </message>
    <message>
        <source>Selected Entries</source>
        <translation>選択されたエントリ</translation>
    </message>
    <message>
        <source>Total selected</source>
        <translation>選択の合計</translation>
    </message>
    <message>
        <source>Tx rate pre-calculate</source>
        <translation>送信レートの事前計算</translation>
    </message>
    <message>
        <source>(selected entries)</source>
        <translation>(選択されたエントリ)</translation>
    </message>
    <message>
        <source>Pre-calculate </source>
        <translation>事前計算 </translation>
    </message>
    <message>
        <source>Tx Frame Rate Setup</source>
        <translation>送信フレームレートの設定</translation>
    </message>
    <message>
        <source>Select All </source>
        <translation>すべて選択 </translation>
    </message>
    <message>
        <source>TxBERT</source>
        <translation>TxBERT</translation>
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
    <message>
        <source>Enable</source>
        <translation>有効</translation>
    </message>
    <message>
        <source>Link Down</source>
        <translation>リンクダウン</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>全二重</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>半二重</translation>
    </message>
    <message>
        <source>Link Up</source>
        <translation>リンクアップ</translation>
    </message>
    <message>
        <source>Port A: Change Mediatype</source>
        <translation>ポート A: メディアタイプを変更</translation>
    </message>
    <message>
        <source>Port B: Change Mediatype</source>
        <translation>ポート B: メディアタイプを変更</translation>
    </message>
    <message>
        <source>Port A: Stop tx packet</source>
        <translation>ポート A: 送信パケットを停止</translation>
    </message>
    <message>
        <source>Port B: Stop tx packet</source>
        <translation>ポート B: 送信パケットを停止</translation>
    </message>
    <message>
        <source>Port A: Disable RxBERT</source>
        <translation>ポート A: 受信 BERT を無効化</translation>
    </message>
    <message>
        <source>Port B: Disable RxBERT</source>
        <translation>ポート B: 受信 BERT を無効化</translation>
    </message>
    <message>
        <source>Port A: Disable RxXTrailer</source>
        <translation>ポート A: 受信 X-Trailer を無効化</translation>
    </message>
    <message>
        <source>Port B: Disable RxXTrailer</source>
        <translation>ポート B: 受信 X-Trailer を無効化</translation>
    </message>
    <message>
        <source>Port A: Disable TxXTrailer</source>
        <translation>ポート A: 送信 X-Trailer を無効化</translation>
    </message>
    <message>
        <source>Port B: Disable TxXTrailer</source>
        <translation>ポート B: 送信 X-Trailer を無効化</translation>
    </message>
    <message>
        <source>Change to TAP mode</source>
        <translation>TAP モードに切り替え</translation>
    </message>
    <message>
        <source>Port A: Stop RxCapture counter</source>
        <translation>ポート A: 受信キャプチャカウンタを停止</translation>
    </message>
    <message>
        <source>Port B: Stop RxCapture counter</source>
        <translation>ポート B: 受信キャプチャカウンタを停止</translation>
    </message>
    <message>
        <source>Port A: Stop RxUDF counter</source>
        <translation>ポート A: 受信 UDF カウンタを停止</translation>
    </message>
    <message>
        <source>Port B: Stop RxUDF counter</source>
        <translation>ポート B: 受信 UDF カウンタを停止</translation>
    </message>
    <message>
        <source>Port A: Stop counter</source>
        <translation>ポート A: カウンタを停止</translation>
    </message>
    <message>
        <source>Port B: Stop counter</source>
        <translation>ポート B: カウンタを停止</translation>
    </message>
    <message>
        <source>Port A: Set RxCapture</source>
        <translation>ポート A: 受信キャプチャを設定</translation>
    </message>
    <message>
        <source>Port B: Set RxCapture</source>
        <translation>ポート B: 受信キャプチャを設定</translation>
    </message>
    <message>
        <source>Port A: Start RxCapture</source>
        <translation>ポート A: 受信キャプチャを開始</translation>
    </message>
    <message>
        <source>Port B: Start RxCapture</source>
        <translation>ポート B: 受信キャプチャを開始</translation>
    </message>
    <message>
        <source>After loading default configuration, Korvex Window will change to TAP mode.
Do you want to continue?</source>
        <translation>既定の設定を読み込むと、Korvex Window は TAP モードに切り替わります。
続行しますか?</translation>
    </message>
    <message>
        <source>WorkSpace file name must contain &quot;.cfg&quot; (in small letters)!</source>
        <translation>ワークスペースのファイル名には &quot;.cfg&quot; (小文字) を含めてください。</translation>
    </message>
    <message>
        <source>default WorkSpace can&apos;t be replaced!</source>
        <translation>default ワークスペースは置き換えられません。</translation>
    </message>
    <message>
        <source>WorkSpace name is empty!</source>
        <translation>ワークスペース名が空です。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a WorkSpace name: no folder, &quot;..&quot; or control characters!</source>
        <translation>&quot;%1&quot; はワークスペース名として使えません: フォルダ、&quot;..&quot;、制御文字は使用できません。</translation>
    </message>
    <message>
        <source>WorkSpace can only be saved in %1!</source>
        <translation>ワークスペースは %1 にのみ保存できます。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in %2 is no WorkSpace folder and is kept!</source>
        <translation>%2 の &quot;%1&quot; はワークスペースフォルダではないため、そのまま残します。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the current WorkSpace!</source>
        <translation>&quot;%1&quot; は現在のワークスペースです。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would hold or lie inside the current WorkSpace!</source>
        <translation>&quot;%1&quot; は現在のワークスペースを含むか、その中にあります。</translation>
    </message>
    <message>
        <source>Delta(uS)</source>
        <translation>差分(μs)</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Ether Type</source>
        <translation>Ether タイプ</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>プロトコル</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>データ</translation>
    </message>
    <message>
        <source>Microsoft excel</source>
        <translation>Microsoft Excel ブック</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>すべて削除</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>並べ替え</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>媒体</translation>
    </message>
    <message>
        <source>HW Address</source>
        <translation>HW アドレス</translation>
    </message>
    <message>
        <source>IPX Address</source>
        <translation>IPX アドレス</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>イーサネット</translation>
    </message>
    <message>
        <source>Token Ring</source>
        <translation>トークンリング</translation>
    </message>
    <message>
        <source>ATM (address)</source>
        <translation>ATM (アドレス)</translation>
    </message>
    <message>
        <source>ATM (Connection)</source>
        <translation>ATM (コネクション)</translation>
    </message>
    <message>
        <source>Wan (FrameRelay)</source>
        <translation>WAN (フレームリレー)</translation>
    </message>
    <message>
        <source>Wan (Router)</source>
        <translation>WAN (ルーター)</translation>
    </message>
    <message>
        <source>Wan (X.25)</source>
        <translation>WAN (X.25 網)</translation>
    </message>
    <message>
        <source>WorkStation</source>
        <translation>ワークステーション</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>サーバー</translation>
    </message>
    <message>
        <source>File Server</source>
        <translation>ファイルサーバー</translation>
    </message>
    <message>
        <source>Printer Server</source>
        <translation>プリンタサーバー</translation>
    </message>
    <message>
        <source>Router</source>
        <translation>ルーター</translation>
    </message>
    <message>
        <source>Bridge</source>
        <translation>ブリッジ</translation>
    </message>
    <message>
        <source>Hub</source>
        <translation>ハブ</translation>
    </message>
    <message>
        <source>... (%1 bytes in all)</source>
        <translation>...（全 %1 バイト）</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>ファイル: %1</translation>
    </message>
    <message>
        <source>Place: %1</source>
        <translation>位置: %1</translation>
    </message>
    <message>
        <source>Key: %1</source>
        <translation>キー: %1</translation>
    </message>
    <message>
        <source>Value: %1</source>
        <translation>値: %1</translation>
    </message>
    <message>
        <source>The book was left as it was.</source>
        <translation>アドレス帳は変更していません。</translation>
    </message>
    <message>
        <source>The file is empty: it holds no header line.</source>
        <translation>ファイルが空です。見出し行がありません。</translation>
    </message>
    <message>
        <source>The file holds bytes that are not text.</source>
        <translation>ファイルにテキストでないバイトが含まれています。</translation>
    </message>
    <message>
        <source>The line is longer than %1 characters.</source>
        <translation>行が %1 文字を超えています。</translation>
    </message>
    <message>
        <source>The entries were read; this line was cut. The file was left as it was.</source>
        <translation>エントリは読み込みました。この行は切り詰めました。ファイルは変更していません。</translation>
    </message>
    <message>
        <source>The file ends inside an entry line: it may be cut short.</source>
        <translation>ファイルがエントリ行の途中で終わっています。途中で切れている可能性があります。</translation>
    </message>
    <message>
        <source>The entries were read; the last one may be incomplete. The file was left as it was.</source>
        <translation>エントリは読み込みました。最後のエントリは不完全な可能性があります。ファイルは変更していません。</translation>
    </message>
    <message>
        <source>It is not an address book: no entry line holds a field separator.</source>
        <translation>アドレス帳ではありません。区切り文字を含むエントリ行がありません。</translation>
    </message>
    <message>
        <source>Nothing was read; the thresholds keep their values. The file was left as it was.</source>
        <translation>何も読み込んでいません。しきい値は以前のままです。ファイルは変更していません。</translation>
    </message>
    <message>
        <source>Rows %1-%2 were read; the others keep their values. The file was left as it was.</source>
        <translation>%1-%2 行目を読み込みました。ほかの行は以前の値のままです。ファイルは変更していません。</translation>
    </message>
    <message>
        <source>The text stands in its row as it was read; Apply takes only a number there. The file was left as it was.</source>
        <translation>読み込んだテキストをそのまま行に表示しています。適用には数値が必要です。ファイルは変更していません。</translation>
    </message>
    <message>
        <source>Samples 1-%1 are shown; the lines from this one on were not read.</source>
        <translation>サンプル 1-%1 を表示しました。この行から後は読み込んでいません。</translation>
    </message>
    <message>
        <source>The file is not a monitor log: it holds bytes that are not text.</source>
        <translation>モニターログではありません。テキストでないバイトが含まれています。</translation>
    </message>
    <message>
        <source>The file is not a monitor log: its first line names no value.</source>
        <translation>モニターログではありません。1 行目に値の名前がありません。</translation>
    </message>
    <message>
        <source>Nothing was shown.</source>
        <translation>何も表示していません。</translation>
    </message>
    <message>
        <source>The capture file ends before its last frame.</source>
        <translation>キャプチャファイルが最後のフレームの前で終わっています。</translation>
    </message>
    <message>
        <source>The capture file is damaged.</source>
        <translation>キャプチャファイルが壊れています。</translation>
    </message>
    <message>
        <source>It is not a capture file, or it holds no frame.</source>
        <translation>キャプチャファイルではないか、フレームを含んでいません。</translation>
    </message>
    <message>
        <source>No frame was read; the page&apos;s file was not taken.</source>
        <translation>フレームは読み込んでいません。このファイルはページのファイルとして使いません。</translation>
    </message>
    <message>
        <source>frame %1</source>
        <translation>フレーム %1</translation>
    </message>
    <message>
        <source>No frame was read.</source>
        <translation>フレームは読み込んでいません。</translation>
    </message>
    <message>
        <source>frames 1-%1 of %2 read</source>
        <translation>%2 フレーム中 1-%1 を読み込みました</translation>
    </message>
    <message>
        <source>frames 1-%1 read</source>
        <translation>フレーム 1-%1 を読み込みました</translation>
    </message>
    <message>
        <source>It is a link; links are not followed.</source>
        <translation>リンクです。リンクはたどりません。</translation>
    </message>
    <message>
        <source>It is a folder, not a file.</source>
        <translation>ファイルではなくフォルダです。</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>通常のファイルではありません。</translation>
    </message>
    <message>
        <source>The file is too large for a settings file.</source>
        <translation>設定ファイルとしては大きすぎます。</translation>
    </message>
    <message>
        <source>The value is longer than %1 characters.</source>
        <translation>値が %1 文字を超えています。</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>%1 行目</translation>
    </message>
    <message>
        <source>The line holds bytes that are not text.</source>
        <translation>この行にはテキストでないバイトが含まれています。</translation>
    </message>
    <message>
        <source>The file ends without its end line &quot;%1&quot;: it may be cut short.</source>
        <translation>ファイルが終了行「%1」なしで終わっています。途中で切れている可能性があります。</translation>
    </message>
    <message>
        <source>The other lines were read; this key keeps its earlier value. The file was left as it was.</source>
        <translation>ほかの行は読み込みました。このキーは以前の値のままです。ファイルは変更していません。</translation>
    </message>
    <message>
        <source>%1 more lines could not be read.</source>
        <translation>ほかに %1 行を読み込めませんでした。</translation>
    </message>
    <message>
        <source>The settings it holds were read; settings it lacks keep their earlier values. The file was left as it was.</source>
        <translation>ファイルにある設定は読み込みました。ない設定は以前の値のままです。ファイルは変更していません。</translation>
    </message>
    <message>
        <source>Nothing was read; the settings keep their earlier values. The file was left as it was.</source>
        <translation>何も読み込んでいません。設定は以前の値のままです。ファイルは変更していません。</translation>
    </message>
    <message>
        <source>It was not copied over %1, which was read as it stands. Both files were left as they were.</source>
        <translation>%1 には上書きコピーせず、%1 をそのまま読み込みました。どちらのファイルも変更していません。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>「%1」は有効な整数値ではありません</translation>
    </message>
    <message>
        <source> %1 is not a valid MAC string.</source>
        <translation> %1 は有効な MAC アドレス文字列ではありません。</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Rx Packet/s</source>
        <translation>受信パケット/秒</translation>
    </message>
    <message>
        <source>Rx Utilization</source>
        <translation>受信使用率</translation>
    </message>
    <message>
        <source>Error/s</source>
        <translation>エラー/秒</translation>
    </message>
    <message>
        <source>Rx Byte/s</source>
        <translation>受信バイト/秒</translation>
    </message>
    <message>
        <source>Tx Packet/s</source>
        <translation>送信パケット/秒</translation>
    </message>
    <message>
        <source>Tx Utilization</source>
        <translation>送信使用率</translation>
    </message>
    <message>
        <source>Tx Byte/s</source>
        <translation>送信バイト/秒</translation>
    </message>
    <message>
        <source>Broadcast/s</source>
        <translation>ブロードキャスト/秒</translation>
    </message>
    <message>
        <source>Multicast/s</source>
        <translation>マルチキャスト/秒</translation>
    </message>
    <message>
        <source>Filter1 Packet/s</source>
        <translation>フィルタ1 パケット/秒</translation>
    </message>
    <message>
        <source>Filter1 Byte/s</source>
        <translation>フィルタ1 バイト/秒</translation>
    </message>
    <message>
        <source>Filter2 Packet/s</source>
        <translation>フィルタ2 パケット/秒</translation>
    </message>
    <message>
        <source>Filter2 Byte/s</source>
        <translation>フィルタ2 バイト/秒</translation>
    </message>
    <message>
        <source>TCP Checksum Error/s</source>
        <translation>TCP チェックサムエラー/秒</translation>
    </message>
    <message>
        <source>IP Checksum Error/s</source>
        <translation>IP チェックサムエラー/秒</translation>
    </message>
    <message>
        <source>Alignment Error/s</source>
        <translation>アライメントエラー/秒</translation>
    </message>
    <message>
        <source>Dribble Error/s</source>
        <translation>ドリブルエラー/秒</translation>
    </message>
    <message>
        <source>CRC Error/s</source>
        <translation>CRC エラー/秒</translation>
    </message>
    <message>
        <source>DI Error/s</source>
        <translation>DI エラー/秒</translation>
    </message>
    <message>
        <source>Sequence Miss/s</source>
        <translation>シーケンス欠落/秒</translation>
    </message>
    <message>
        <source>Total Collision/s</source>
        <translation>コリジョン合計/秒</translation>
    </message>
    <message>
        <source>Single Collision/s</source>
        <translation>シングルコリジョン/秒</translation>
    </message>
    <message>
        <source>Multi Colliision/s</source>
        <translation>マルチコリジョン/秒</translation>
    </message>
    <message>
        <source>Ex Collision/s</source>
        <translation>超過コリジョン/秒</translation>
    </message>
    <message>
        <source>Late Collision/s</source>
        <translation>レイトコリジョン/秒</translation>
    </message>
    <message>
        <source>Undersize/s</source>
        <translation>アンダーサイズ/秒</translation>
    </message>
    <message>
        <source>64-127 Bytes/s</source>
        <translation>64-127 バイト/秒</translation>
    </message>
    <message>
        <source>128-255 Bytes/s</source>
        <translation>128-255 バイト/秒</translation>
    </message>
    <message>
        <source>256-511 Bytes/s</source>
        <translation>256-511 バイト/秒</translation>
    </message>
    <message>
        <source>512-1023 Bytes/s</source>
        <translation>512-1023 バイト/秒</translation>
    </message>
    <message>
        <source>1024-1518 Bytes/s</source>
        <translation>1024-1518 バイト/秒</translation>
    </message>
    <message>
        <source>Oversize/s</source>
        <translation>オーバーサイズ/秒</translation>
    </message>
    <message>
        <source>Rate &amp; Utilization</source>
        <translation>レートと使用率</translation>
    </message>
    <message>
        <source>Packets</source>
        <translation>パケット</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>フィルタ</translation>
    </message>
    <message>
        <source>Captures</source>
        <translation>キャプチャ</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Size Distribution</source>
        <translation>サイズ分布</translation>
    </message>
    <message>
        <source>Collisions</source>
        <translation>コリジョン</translation>
    </message>
    <message>
        <source>ARP &amp; ICMP</source>
        <translation>ARP と ICMP</translation>
    </message>
    <message>
        <source>[None]</source>
        <translation>[なし]</translation>
    </message>
    <message>
        <source>Port #</source>
        <translation>ポート番号</translation>
    </message>
    <message>
        <source>Link Status</source>
        <translation>リンク状態</translation>
    </message>
    <message>
        <source>Full/Half</source>
        <translation>全二重/半二重</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Receive Packet Rate</source>
        <translation>受信パケットレート</translation>
    </message>
    <message>
        <source>Receive Byte Rate</source>
        <translation>受信バイトレート</translation>
    </message>
    <message>
        <source>Receive Utilization</source>
        <translation>受信使用率</translation>
    </message>
    <message>
        <source>Transmit Packet Rate</source>
        <translation>送信パケットレート</translation>
    </message>
    <message>
        <source>Transmit Byte Rate</source>
        <translation>送信バイトレート</translation>
    </message>
    <message>
        <source>Transmnit Utilization</source>
        <translation>送信使用率</translation>
    </message>
    <message>
        <source>Filter 1 Packet Rate</source>
        <translation>フィルタ 1 パケットレート</translation>
    </message>
    <message>
        <source>Filter 1 Byte Rate</source>
        <translation>フィルタ 1 バイトレート</translation>
    </message>
    <message>
        <source>Filter 2 Packet Rate</source>
        <translation>フィルタ 2 パケットレート</translation>
    </message>
    <message>
        <source>Filter 2 Byte Rate</source>
        <translation>フィルタ 2 バイトレート</translation>
    </message>
    <message>
        <source>Receive Packet</source>
        <translation>受信パケット</translation>
    </message>
    <message>
        <source>Receive Byte</source>
        <translation>受信バイト</translation>
    </message>
    <message>
        <source>Transmit Packet</source>
        <translation>送信パケット</translation>
    </message>
    <message>
        <source>Transmit Byte</source>
        <translation>送信バイト</translation>
    </message>
    <message>
        <source>Filter 1 Packet</source>
        <translation>フィルタ 1 パケット</translation>
    </message>
    <message>
        <source>Filter 1 Byte</source>
        <translation>フィルタ 1 バイト</translation>
    </message>
    <message>
        <source>Filter 2 Packet</source>
        <translation>フィルタ 2 パケット</translation>
    </message>
    <message>
        <source>Filter 2 Byte</source>
        <translation>フィルタ 2 バイト</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>ブロードキャスト</translation>
    </message>
    <message>
        <source>Multicast</source>
        <translation>マルチキャスト</translation>
    </message>
    <message>
        <source>Unicast</source>
        <translation>ユニキャスト</translation>
    </message>
    <message>
        <source>Broadcast(bytes)</source>
        <translation>ブロードキャスト(バイト)</translation>
    </message>
    <message>
        <source>Multicast(bytes)</source>
        <translation>マルチキャスト(バイト)</translation>
    </message>
    <message>
        <source>Unicast(bytes)</source>
        <translation>ユニキャスト(バイト)</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>ポーズ</translation>
    </message>
    <message>
        <source>Vlan</source>
        <translation>VLAN フレーム</translation>
    </message>
    <message>
        <source>Sequence Miss</source>
        <translation>シーケンス欠落</translation>
    </message>
    <message>
        <source>TCP Checksum Error</source>
        <translation>TCP チェックサムエラー</translation>
    </message>
    <message>
        <source>DI Checksum Error</source>
        <translation>DI チェックサムエラー</translation>
    </message>
    <message>
        <source>BERT Error</source>
        <translation>BERT エラー</translation>
    </message>
    <message>
        <source>Undersize</source>
        <translation>アンダーサイズ</translation>
    </message>
    <message>
        <source>Oversize</source>
        <translation>オーバーサイズ</translation>
    </message>
    <message>
        <source>Fragment</source>
        <translation>フラグメント</translation>
    </message>
    <message>
        <source>Jabber</source>
        <translation>ジャバー</translation>
    </message>
    <message>
        <source>Lower Bound</source>
        <translation>下限未満</translation>
    </message>
    <message>
        <source>Upper Bound</source>
        <translation>上限超過</translation>
    </message>
    <message>
        <source>64-127 Bytes</source>
        <translation>64-127 バイト</translation>
    </message>
    <message>
        <source>128-255 Bytes</source>
        <translation>128-255 バイト</translation>
    </message>
    <message>
        <source>256-511 Bytes</source>
        <translation>256-511 バイト</translation>
    </message>
    <message>
        <source>512-1023 Bytes</source>
        <translation>512-1023 バイト</translation>
    </message>
    <message>
        <source>1024-1518 Bytes</source>
        <translation>1024-1518 バイト</translation>
    </message>
    <message>
        <source>Total Collision</source>
        <translation>コリジョン合計</translation>
    </message>
    <message>
        <source>Single Collision</source>
        <translation>シングルコリジョン</translation>
    </message>
    <message>
        <source>Multi Colliision</source>
        <translation>マルチコリジョン</translation>
    </message>
    <message>
        <source>Excess Collision</source>
        <translation>超過コリジョン</translation>
    </message>
    <message>
        <source>Late Collision</source>
        <translation>レイトコリジョン</translation>
    </message>
    <message>
        <source>ARP Reply</source>
        <translation>ARP 応答</translation>
    </message>
    <message>
        <source>ARP Request</source>
        <translation>ARP 要求</translation>
    </message>
    <message>
        <source>ICMP Reply</source>
        <translation>ICMP 応答</translation>
    </message>
    <message>
        <source>ICMP Request</source>
        <translation>ICMP 要求</translation>
    </message>
    <message>
        <source>Total: 2 ports</source>
        <translation>合計: 2 ポート</translation>
    </message>
    <message>
        <source>Port A Rx</source>
        <translation>ポート A 受信</translation>
    </message>
    <message>
        <source>Port B Rx</source>
        <translation>ポート B 受信</translation>
    </message>
    <message>
        <source>Port A Tx</source>
        <translation>ポート A 送信</translation>
    </message>
    <message>
        <source>Port B Tx</source>
        <translation>ポート B 送信</translation>
    </message>
    <message>
        <source>Collision/s</source>
        <translation>コリジョン/秒</translation>
    </message>
    <message>
        <source>Multi Collision/s</source>
        <translation>マルチコリジョン/秒</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Detail Errors</source>
        <translation>エラー詳細</translation>
    </message>
    <message>
        <source>Packet/s</source>
        <translation>パケット/秒</translation>
    </message>
    <message>
        <source>Byte/s</source>
        <translation>バイト/秒</translation>
    </message>
    <message>
        <source>Filter2 Byte Count/s</source>
        <translation>フィルタ2 バイト数/秒</translation>
    </message>
    <message>
        <source>DI Checksum Error/s</source>
        <translation>DI チェックサムエラー/秒</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. No such file or directory</source>
        <translation>ファイル「%1」を開けません。ファイルまたはフォルダが存在しません</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;.</source>
        <translation>ファイル「%1」を作成できません。</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>リストのインデックスが範囲外です (%1)</translation>
    </message>
    <message>
        <source>Filter %1 has room for six rows only: untick VLAN, SIP, DIP, Src Port or Dst Port</source>
        <translation>フィルタ %1 には 6 行までしか入りません: VLAN、SIP、DIP、送信元ポート、宛先ポートのいずれかのチェックを外してください</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid IP address</source>
        <translation>「%1」は有効な IP アドレスではありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid port number</source>
        <translation>「%1」は有効なポート番号ではありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has fewer than %2 hex pairs</source>
        <translation>「%1」の 16 進ペアが %2 個に足りません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid hex pair</source>
        <translation>「%1」は有効な 16 進ペアではありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid file name prefix</source>
        <translation>「%1」は有効なファイル名の接頭辞ではありません</translation>
    </message>
    <message>
        <source>UDF 1 or UDF 2 or UDF 3 or UDF 4 or UDF 5 or UDF 6</source>
        <translation>UDF 1 または UDF 2 または UDF 3 または UDF 4 または UDF 5 または UDF 6</translation>
    </message>
    <message>
        <source>UDF 1 and ( UDF 2 or UDF 3 or UDF 4 or UDF 5 or UDF 6 )</source>
        <translation>UDF 1 かつ ( UDF 2 または UDF 3 または UDF 4 または UDF 5 または UDF 6 )</translation>
    </message>
    <message>
        <source>UDF 1 and UDF 2 and ( UDF 3 or UDF 4 or UDF 5 or UDF 6 )</source>
        <translation>UDF 1 かつ UDF 2 かつ ( UDF 3 または UDF 4 または UDF 5 または UDF 6 )</translation>
    </message>
    <message>
        <source>UDF 1 and UDF 2 and UDF 3 and ( UDF 4 or UDF 5 or UDF 6 )</source>
        <translation>UDF 1 かつ UDF 2 かつ UDF 3 かつ ( UDF 4 または UDF 5 または UDF 6 )</translation>
    </message>
    <message>
        <source>UDF 1 and UDF 2 and UDF 3 and UDF 4 and ( UDF 5 or UDF 6 )</source>
        <translation>UDF 1 かつ UDF 2 かつ UDF 3 かつ UDF 4 かつ ( UDF 5 または UDF 6 )</translation>
    </message>
    <message>
        <source>UDF 1 and UDF 2 and UDF 3 and UDF 4 and UDF 5 and  UDF 6</source>
        <translation>UDF 1 かつ UDF 2 かつ UDF 3 かつ UDF 4 かつ UDF 5 かつ  UDF 6</translation>
    </message>
    <message>
        <source>( UDF 1 or UDF 2 or UDF 3 ) and ( UDF 4 or UDF 5 or UDF 6 )</source>
        <translation>( UDF 1 または UDF 2 または UDF 3 ) かつ ( UDF 4 または UDF 5 または UDF 6 )</translation>
    </message>
    <message>
        <source>( UDF 1 and UDF 2 and UDF 3 ) or ( UDF 4 or UDF 5 or UDF 6 )</source>
        <translation>( UDF 1 かつ UDF 2 かつ UDF 3 ) または ( UDF 4 または UDF 5 または UDF 6 )</translation>
    </message>
    <message>
        <source>( UDF 1 and UDF 2 ) or ( UDF 3 and UDF 4 and UDF 5 and UDF 6 )</source>
        <translation>( UDF 1 かつ UDF 2 ) または ( UDF 3 かつ UDF 4 かつ UDF 5 かつ UDF 6 )</translation>
    </message>
    <message>
        <source>Layer 2</source>
        <translation>レイヤ 2</translation>
    </message>
    <message>
        <source>Layer 3</source>
        <translation>レイヤ 3</translation>
    </message>
    <message>
        <source>10M Half</source>
        <translation>10M 半二重</translation>
    </message>
    <message>
        <source>10M Full</source>
        <translation>10M 全二重</translation>
    </message>
    <message>
        <source>100M Half</source>
        <translation>100M 半二重</translation>
    </message>
    <message>
        <source>100M Full</source>
        <translation>100M 全二重</translation>
    </message>
    <message>
        <source>1000M Half</source>
        <translation>1000M 半二重</translation>
    </message>
    <message>
        <source>1000M Full</source>
        <translation>1000M 全二重</translation>
    </message>
    <message>
        <source>packet/sec</source>
        <translation>パケット/秒</translation>
    </message>
    <message>
        <source>%Utilization</source>
        <translation>%使用率</translation>
    </message>
    <message>
        <source>DataBits/sec</source>
        <translation>データビット/秒</translation>
    </message>
    <message>
        <source>FrameBits/sec</source>
        <translation>フレームビット/秒</translation>
    </message>
    <message>
        <source>TotalBits/sec</source>
        <translation>総ビット/秒</translation>
    </message>
    <message>
        <source>BitTime</source>
        <translation>ビット時間</translation>
    </message>
    <message>
        <source>nsec:	 %s</source>
        <translation>nsec:	 %s</translation>
    </message>
    <message>
        <source>usec:	 %s</source>
        <translation>usec:	 %s</translation>
    </message>
    <message>
        <source>msec:	 %s</source>
        <translation>msec:	 %s</translation>
    </message>
    <message>
        <source>sec:	 %s</source>
        <translation>sec:	 %s</translation>
    </message>
    <message>
        <source>packet/sec:	 %s</source>
        <translation>パケット/秒:	 %s</translation>
    </message>
    <message>
        <source>%%Utilization: 	 %s</source>
        <translation>%%使用率: 	 %s</translation>
    </message>
    <message>
        <source>DataBits/sec:	 %s</source>
        <translation>データビット/秒:	 %s</translation>
    </message>
    <message>
        <source>FrameBits/sec:	 %s</source>
        <translation>フレームビット/秒:	 %s</translation>
    </message>
    <message>
        <source>TotalBits/sec:	 %s</source>
        <translation>総ビット/秒:	 %s</translation>
    </message>
    <message>
        <source>BitTime:	 %s</source>
        <translation>ビット時間:	 %s</translation>
    </message>
    <message>
        <source>Please input a valid value!</source>
        <translation>有効な値を入力してください。</translation>
    </message>
    <message>
        <source>The input value is out of SPEC</source>
        <translation>入力値が仕様の範囲外です</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>「%1」は有効な浮動小数点値ではありません</translation>
    </message>
    <message>
        <source>Overall Rate:</source>
        <translation>全体レート:</translation>
    </message>
    <message>
        <source>Average Frame Gap:</source>
        <translation>平均フレームギャップ:</translation>
    </message>
    <message>
        <source>IFG Value = %1</source>
        <translation>IFG 値 = %1</translation>
    </message>
    <message>
        <source>Unit Type = %1</source>
        <translation>単位 = %1</translation>
    </message>
    <message>
        <source>Masked Packet</source>
        <translation>マスク適用パケット</translation>
    </message>
    <message>
        <source>Offset over Base Value length.</source>
        <translation>オフセットが基準値の長さを超えています。</translation>
    </message>
    <message>
        <source>Label%1</source>
        <translation>ラベル%1</translation>
    </message>
    <message>
        <source>Matrix Setup_Port %1</source>
        <translation>マトリクス設定_ポート %1</translation>
    </message>
    <message>
        <source>Matrix mode</source>
        <translation>マトリクス形式</translation>
    </message>
    <message>
        <source>dts file</source>
        <translation>dts ファイル</translation>
    </message>
    <message>
        <source>matrix file</source>
        <translation>マトリクスファイル</translation>
    </message>
    <message>
        <source>frmMatrix_PktEdit</source>
        <translation>フレーム編集</translation>
    </message>
    <message>
        <source>The main program could not be started.
%1</source>
        <translation>メインプログラムを起動できませんでした。
%1</translation>
    </message>
    <message>
        <source>The current folder cannot be read.
%1</source>
        <translation>現在のフォルダーを読み取れません。
%1</translation>
    </message>
    <message>
        <source>The launcher&apos;s own folder cannot be found.
%1</source>
        <translation>ランチャー自身のフォルダーが見つかりません。
%1</translation>
    </message>
    <message>
        <source>Hide Column</source>
        <translation>列を隠す</translation>
    </message>
    <message>
        <source>Selected</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Preamble</source>
        <translation>プリアンブル</translation>
    </message>
    <message>
        <source>Packet Length</source>
        <translation>パケット長</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>パターン</translation>
    </message>
    <message>
        <source>Frame Gap</source>
        <translation>フレームギャップ</translation>
    </message>
    <message>
        <source>CRC Bit</source>
        <translation>CRC ビット</translation>
    </message>
    <message>
        <source>The line is no S-record.</source>
        <translation>この行は S レコードではありません。</translation>
    </message>
    <message>
        <source>The record holds a character that is no hex digit, or an odd number of digits.</source>
        <translation>このレコードには 16 進数字でない文字があるか、桁数が奇数です。</translation>
    </message>
    <message>
        <source>The record&apos;s count does not match its length.</source>
        <translation>このレコードのカウントが長さと一致しません。</translation>
    </message>
    <message>
        <source>The record fails its checksum.</source>
        <translation>このレコードのチェックサムが一致しません。</translation>
    </message>
    <message>
        <source>The record&apos;s address is not where the data before it ends.</source>
        <translation>このレコードのアドレスが直前のデータの終わりと一致しません。</translation>
    </message>
    <message>
        <source>The file holds no S3 data record.</source>
        <translation>このファイルには S3 データレコードがありません。</translation>
    </message>
    <message>
        <source>Nothing was loaded; the frame in the editor was kept.</source>
        <translation>何も読み込まれませんでした。エディタのフレームはそのままです。</translation>
    </message>
    <message>
        <source>%1 is outside %2..%3; correct the cell before Apply</source>
        <translation>%1 は %2..%3 の範囲外です。適用の前にセルを修正してください</translation>
    </message>
    <message>
        <source>No block was loaded.</source>
        <translation>ブロックは読み込まれませんでした。</translation>
    </message>
    <message>
        <source>Blocks 1-%1 of %2 were loaded.</source>
        <translation>%2 ブロック中 1-%1 が読み込まれました。</translation>
    </message>
    <message>
        <source>The tester refused block %1 (row %2); Apply stopped there and the matrix file was not written. %3</source>
        <translation>テスターがブロック %1 (行 %2) を拒否しました。適用はそこで停止し、マトリックスファイルは書き込まれませんでした。%3</translation>
    </message>
    <message>
        <source>no frame was taken</source>
        <translation>フレームは取り込まれませんでした</translation>
    </message>
    <message>
        <source>frames 1-%1 were taken</source>
        <translation>フレーム 1-%1 を取り込みました</translation>
    </message>
    <message>
        <source>%1; the %2 frame rows after this one were left out: the matrix ends at its first empty pattern</source>
        <translation>%1。この行より後の %2 行のフレームは取り込まれませんでした: マトリックスは最初の空のパターンで終わります</translation>
    </message>
    <message>
        <source>taken as it is, outside %1..%2: Apply refuses the row until the cell is corrected</source>
        <translation>%1..%2 の範囲外のまま取り込みました: セルを修正するまで適用はこの行を拒否します</translation>
    </message>
    <message>
        <source>%1 frame rows after the 128th were not read: the matrix holds at most 128 frames</source>
        <translation>128 番目より後の %1 行のフレームは読み込まれませんでした: マトリックスは最大 128 フレームです</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... ほか %1 件</translation>
    </message>
    <message>
        <source>line %1 (row %2)</source>
        <translation>%1 行目 (行 %2)</translation>
    </message>
    <message>
        <source>from line %1</source>
        <translation>%1 行目以降</translation>
    </message>
    <message>
        <source>sheet row %1 (row %2)</source>
        <translation>シートの %1 行目 (行 %2)</translation>
    </message>
    <message>
        <source>from sheet row %1</source>
        <translation>シートの %1 行目以降</translation>
    </message>
    <message>
        <source>taken as not checked: only &quot;Y&quot; checks a box, &quot;N&quot; clears it</source>
        <translation>チェックなしとして取り込みました: "Y" のみがチェックを付け、"N" はチェックを外します</translation>
    </message>
    <message>
        <source>from frame %1</source>
        <translation>フレーム %1 以降</translation>
    </message>
    <message>
        <source>frame %1 (row %2)</source>
        <translation>フレーム %1 (行 %2)</translation>
    </message>
    <message>
        <source>The tester did not start the transmission of port %1.</source>
        <translation>テスターはポート %1 の送信を開始しませんでした。</translation>
    </message>
    <message>
        <source>RavikAP %1 (%2), device library %3</source>
        <translation>RavikAP %1 (%2)、デバイスライブラリ %3</translation>
    </message>
    <message>
        <source>Usage: KorvexAP
Starts RavikAP, which lies beside KorvexAP, in the language that Language/lang.cfg in the
current folder chooses (on a first start: the system&apos;s language), and records the choice.
Start it in the program folder.

Options:
  --help      this text
  --version   the launcher&apos;s version
</source>
        <translation>使い方: KorvexAP
KorvexAP と同じフォルダにある RavikAP を、現在のフォルダの Language/lang.cfg が選ぶ言語
（初回起動時はシステムの言語）で起動し、その選択を記録します。
プログラムフォルダで起動してください。

オプション:
  --help      この説明
  --version   ランチャのバージョン
</translation>
    </message>
    <message>
        <source>KorvexAP %1 (%2)</source>
        <translation>KorvexAP %1 (%2)</translation>
    </message>
    <message>
        <source>Usage: RavikAP [--language=ja|en]
Operates the Korvex tester on its USB Ethernet adapter. Start it in its program folder
(the folder that holds WorkSpace), usually through KorvexAP, which chooses the language.

Options:
  --language=ja|en   the language of the windows (default: English)
  --help             this text
  --version          the program&apos;s version
  Qt&apos;s own options (-platform NAME, -style NAME, ...) are passed on to Qt.

Environment:
  KORVEX_ADAPTER=INTERFACE   the network interface of the tester&apos;s adapter, when its
                             description does not name it
  KORVEX_SCREENSHOT=FILE     a run without a person: saves the main window as a PNG
                             file once start-up has settled, then closes the program;
                             boxes go to stderr and take their default answer

Exit status: 1 after a normal end, 2 for a wrong command line, 3 to 9 when the start
ends early (3 no adapter list, 4 already running, 5 the QoS program runs, 6 no tester
adapter, 7 no capture rights, 8 no connection, 9 another error).

The program needs the capture rights on the adapter; grant them once with
  sudo setcap cap_net_raw+ep RavikAP
</source>
        <translation>使い方: RavikAP [--language=ja|en]
USB イーサネットアダプタ上の Korvex テスタを操作します。プログラムフォルダ
（WorkSpace のあるフォルダ）で、通常は言語を選ぶ KorvexAP から起動してください。

オプション:
  --language=ja|en   ウィンドウの言語（既定: 英語）
  --help             この説明
  --version          プログラムのバージョン
  Qt 自身のオプション（-platform NAME、-style NAME など）は Qt に渡されます。

環境変数:
  KORVEX_ADAPTER=INTERFACE   テスタのアダプタのネットワークインターフェイス
                             （説明文でアダプタが分からないとき）
  KORVEX_SCREENSHOT=FILE     人のいない実行: 起動が落ち着いた後にメインウィンドウを
                             PNG ファイルに保存し、プログラムを閉じます。ボックスは
                             標準エラーに出力され、既定の答えで閉じられます

終了ステータス: 通常終了は 1、コマンドラインの誤りは 2、起動が途中で終わったときは
3 から 9（3 アダプタ一覧なし、4 実行中、5 QoS プログラム実行中、6 テスタのアダプタ
なし、7 キャプチャ権限なし、8 接続できない、9 その他のエラー）。

プログラムにはアダプタのキャプチャ権限が必要です。一度次のように付与してください:
  sudo setcap cap_net_raw+ep RavikAP
</translation>
    </message>
    <message>
        <source>libpcap cannot list the network adapters: %1</source>
        <translation>libpcap がネットワークアダプタを一覧できません: %1</translation>
    </message>
    <message>
        <source>KORVEX_ADAPTER names the adapter &quot;%1&quot;, which is not among the adapters looked at: %2
Set KORVEX_ADAPTER to the interface the tester&apos;s USB adapter is on (ip link shows them).</source>
        <translation>KORVEX_ADAPTER はアダプタ「%1」を指定していますが、調べたアダプタの中にありません: %2
KORVEX_ADAPTER にはテスタの USB アダプタのインターフェイスを指定してください（ip link で一覧できます）。</translation>
    </message>
    <message>
        <source>No adapter&apos;s description begins with &quot;Korvex Ethernet Adapter&quot; or &quot;USB2.0 to Gigabit Ethernet Adapter&quot;. Adapters looked at: %1
Is the tester&apos;s USB adapter plugged in? If it is among them under another description, name its interface: KORVEX_ADAPTER=&lt;interface&gt;</source>
        <translation>説明が &quot;Korvex Ethernet Adapter&quot; または &quot;USB2.0 to Gigabit Ethernet Adapter&quot; で始まるアダプタがありません。調べたアダプタ: %1
テスタの USB アダプタは接続されていますか。別の説明で一覧にある場合は、そのインターフェイスを指定してください: KORVEX_ADAPTER=&lt;インターフェイス&gt;</translation>
    </message>
    <message>
        <source>The adapter cannot be opened for raw frames: %1
The program lacks the capture rights. Grant them once with:
  sudo setcap cap_net_raw+ep %2</source>
        <translation>アダプタを生フレーム用に開けません: %1
プログラムにキャプチャ権限がありません。一度次のように付与してください:
  sudo setcap cap_net_raw+ep %2</translation>
    </message>
    <message>
        <source>The adapter cannot be opened: %1</source>
        <translation>アダプタを開けません: %1</translation>
    </message>
    <message>
        <source>The tester does not answer on the adapter %1: the connect command went unacknowledged.
Check that the tester is powered and its USB adapter connected; if another adapter is the tester&apos;s, name it with KORVEX_ADAPTER=&lt;interface&gt;.</source>
        <translation>アダプタ %1 でテスタが応答しません: 接続コマンドに応答がありませんでした。
テスタの電源と USB アダプタの接続を確認してください。別のアダプタがテスタのものなら KORVEX_ADAPTER=&lt;インターフェイス&gt; で指定してください。</translation>
    </message>
    <message>
        <source>The %1 of port %2 could not be sent to the tester.</source>
        <translation>ポート %2 の%1をテスタに送信できませんでした。</translation>
    </message>
    <message>
        <source>The tester did not answer the %1 of port %2: it may not have taken effect. The setting is kept; Apply sends it again.</source>
        <translation>テスタがポート %2 の%1に応答しませんでした。設定が反映されていない可能性があります。設定は保持されます。Apply で再送信します。</translation>
    </message>
    <message>
        <source>media type</source>
        <translation>メディアタイプ</translation>
    </message>
    <message>
        <source>transmit X-trailer</source>
        <translation>送信 X-Trailer</translation>
    </message>
    <message>
        <source>receive X-trailer</source>
        <translation>受信 X-Trailer</translation>
    </message>
    <message>
        <source>flow control</source>
        <translation>フロー制御</translation>
    </message>
    <message>
        <source>receive BERT</source>
        <translation>受信 BERT</translation>
    </message>
    <message>
        <source>capture configuration</source>
        <translation>キャプチャ設定</translation>
    </message>
    <message>
        <source>%1 Tester Not Answering</source>
        <translation>%1 テスタ応答なし</translation>
    </message>
    <message>
        <source>%1 - the tester does not answer</source>
        <translation>%1 - テスタが応答しません</translation>
    </message>
    <message>
        <source>TAP mode</source>
        <translation>TAP モード</translation>
    </message>
    <message>
        <source>PG mode</source>
        <translation>PG モード</translation>
    </message>
    <message>
        <source>NIC mode</source>
        <translation>NIC モード</translation>
    </message>
    <message>
        <source>: The tester does not answer: no counter report for %1 s</source>
        <translation>: テスタが応答しません: %1 秒間カウンタレポートがありません</translation>
    </message>
    <message>
        <source>: The tester answers again after %1 s; it is brought back to %2 and the program&apos;s settings</source>
        <translation>: テスタが %1 秒後に再び応答しました。%2 とプログラムの設定に戻します</translation>
    </message>
    <message>
        <source>Please wait! The tester does not answer.</source>
        <translation>お待ちください。テスタが応答しません。</translation>
    </message>
    <message>
        <source>Dropped:</source>
        <translation>ドロップ:</translation>
    </message>
    <message>
        <source>The capture files could not be written as fast as the frames came.</source>
        <translation>キャプチャファイルの書き込みがフレームの受信に追いつきませんでした。</translation>
    </message>
    <message>
        <source>%1
The capture was stopped; its files hold %2 frames.</source>
        <translation>%1
キャプチャを停止しました。ファイルには %2 フレームが保存されています。</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>users other than root may change it</source>
        <translation>root 以外のユーザーが変更できます</translation>
    </message>
    <message>
        <source>users other than root may change its folder</source>
        <translation>root 以外のユーザーがそのフォルダーを変更できます</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>シンボリックリンクです</translation>
    </message>
    <message>
        <source>The access code file %1 is not used: %2.</source>
        <translation>アクセスコードファイル %1 は使用しません: %2。</translation>
    </message>
    <message>
        <source>The option %1 is refused: this program runs with capabilities and loads no chosen code.</source>
        <translation>オプション %1 は使用できません: このプログラムはケーパビリティ付きで動作するため、指定されたコードを読み込みません。</translation>
    </message>
</context>
</TS>
