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
</context>
</TS>
