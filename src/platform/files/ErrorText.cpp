/*
 * Turns system error numbers into Japanese reasons and builds the sentence used for file errors
 * around them. The fixed texts are UTF-8 and are converted to code page 932 on the way out, while
 * the path comes in already converted. fileErrorText() takes its reason from describeError(), so a
 * new case there shows up in both.
 */
#include "platform/files/ErrorText.h"

#include <cerrno>

#include "platform/text/Cp932.h"

namespace zelpa::files {

std::string describeError(int e) {
    const char* text = nullptr;
    switch (e) {
        case ENOENT:
            text = "ファイルまたはディレクトリがありません";
            break;
        case EACCES:
        case EPERM:
            text = "アクセスが許可されていません";
            break;
        case ENOSPC:
            text = "ディスクの空き容量が不足しています";
            break;
        case EDQUOT:
            text = "ディスクの使用量の制限を超えました";
            break;
        case EIO:
            text = "入出力エラーが起きました";
            break;
        case EROFS:
            text = "読み取り専用のファイルシステムです";
            break;
        case EISDIR:
            text = "ディレクトリです";
            break;
        case ENOTDIR:
            text = "パスの途中がディレクトリではありません";
            break;
        case ELOOP:
            text = "シンボリックリンクが多すぎます";
            break;
        case ENAMETOOLONG:
            text = "名前が長すぎます";
            break;
        case EMFILE:
        case ENFILE:
            text = "開いているファイルが多すぎます";
            break;
        case ENOMEM:
            text = "メモリが不足しています";
            break;
        case EBUSY:
            text = "使用中です";
            break;
        case EEXIST:
            text = "既に存在します";
            break;
        case EFBIG:
            text = "ファイルが大きすぎます";
            break;
        case ENOLCK:
        case EOPNOTSUPP:
            text = "ファイルシステムがロックに対応していません";
            break;
        default:
            break;
    }
    // A number without a text of its own is shown as a number: EINVAL, which is 22 on Linux, gives
    // "エラー番号 22".
    if (text) return cp932::fromUtf8(text);
    return cp932::fromUtf8("エラー番号 " + std::to_string(e));
}

std::string fileErrorText(std::string_view pathCp932, std::string_view whatUtf8, int e) {
    std::string s = cp932::fromUtf8("ファイル ");
    // Appended as it is: the path is already code page 932, and a second conversion would garble
    // it.
    s += pathCp932;
    s += ' ';
    s += cp932::fromUtf8(whatUtf8);
    s += cp932::fromUtf8("（");
    s += describeError(e);
    s += cp932::fromUtf8("）");
    return s;
}

}  // namespace zelpa::files
