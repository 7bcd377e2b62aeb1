#include "sourcetexts.h"

#include <QStringView>

namespace vardolin::testing {
namespace {

bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

class Lexer {
public:
    explicit Lexer(const QString& source) : s_(source) {}

    QList<SourceLiteral> run() {
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (c == u'\n') {
                ++line_;
                ++i_;
            } else if (startsWith(u"//")) {
                while (i_ < s_.size() && s_[i_] != u'\n')
                    ++i_;
            } else if (startsWith(u"/*")) {
                const qsizetype end = s_.indexOf(QStringLiteral("*/"), i_ + 2);
                skipTo(end < 0 ? s_.size() : end + 2);
            } else if (c.isDigit() || (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
                number();
            } else if (c.isLetter() || c == u'_') {
                identifier();
            } else if (c == u'"' || c == u'\'') {
                quoted(c);
            } else {
                ++i_;
            }
        }
        return found_;
    }

private:
    bool startsWith(QStringView what) const { return QStringView(s_).mid(i_).startsWith(what); }

    void skipTo(qsizetype end) {
        for (; i_ < end; ++i_)
            if (s_[i_] == u'\n')
                ++line_;
    }

    // A preprocessing number: digit separators (1'000) are no character
    // literals, exponents carry a sign.
    void number() {
        while (i_ < s_.size()) {
            const QChar c = s_[i_];
            if (isIdentifierChar(c) || c == u'.') {
                ++i_;
            } else if (c == u'\'' && i_ + 1 < s_.size() && isIdentifierChar(s_[i_ + 1])) {
                ++i_;
            } else if ((c == u'+' || c == u'-') && QStringLiteral("eEpP").contains(s_[i_ - 1])) {
                ++i_;
            } else {
                break;
            }
        }
    }

    void identifier() {
        const qsizetype start = i_;
        while (i_ < s_.size() && isIdentifierChar(s_[i_]))
            ++i_;
        if (i_ >= s_.size())
            return;
        const QStringView word = QStringView(s_).mid(start, i_ - start);
        const QChar next = s_[i_];
        static const QStringList rawPrefixes = {"R", "u8R", "uR", "UR", "LR"};
        static const QStringList prefixes = {"u8", "u", "U", "L"};
        if (next == u'"' && rawPrefixes.contains(word))
            raw();
        else if ((next == u'"' || next == u'\'') && prefixes.contains(word))
            quoted(next);
    }

    void raw() {
        const int line = line_;
        const qsizetype open = s_.indexOf(u'(', i_);
        if (open < 0) {
            i_ = s_.size();
            return;
        }
        const QString close = u')' + s_.mid(i_ + 1, open - i_ - 1) + u'"';
        qsizetype end = s_.indexOf(close, open + 1);
        if (end < 0)
            end = s_.size();
        found_.append({s_.mid(open + 1, end - open - 1), line});
        skipTo(std::min(end + close.size(), s_.size()));
    }

    void quoted(QChar quote) {
        const int line = line_;
        QString text;
        ++i_;
        while (i_ < s_.size() && s_[i_] != quote && s_[i_] != u'\n') {
            if (s_[i_] == u'\\' && i_ + 1 < s_.size())
                escape(text);
            else
                text += s_[i_++];
        }
        if (i_ < s_.size() && s_[i_] == quote)
            ++i_;
        found_.append({text, line});
    }

    // i_ is on the backslash.
    void escape(QString& text) {
        const QChar e = s_[++i_];
        ++i_;
        static const QString simple = QStringLiteral("ntr\"'\\?abfv");
        static const QString meaning = QStringLiteral("\n\t\r\"'\\?\a\b\f\v");
        if (const qsizetype k = simple.indexOf(e); k >= 0) {
            text += meaning[k];
        } else if (e == u'u' || e == u'U') {
            const int digits = e == u'u' ? 4 : 8;
            bool ok = false;
            const char32_t cp = s_.mid(i_, digits).toUInt(&ok, 16);
            i_ += digits;
            if (ok)
                text += QString::fromUcs4(&cp, 1);
        } else if (e == u'x' || e.isDigit()) {
            const int base = e == u'x' ? 16 : 8;
            QString digits = e == u'x' ? QString() : QString(e);
            while (i_ < s_.size() &&
                   (base == 16 ? isHexDigit(s_[i_]) : (s_[i_] >= u'0' && s_[i_] <= u'7')) &&
                   (base == 16 || digits.size() < 3))
                digits += s_[i_++];
            const uint value = digits.toUInt(nullptr, base);
            if (value < 0x80)
                text += QChar(char16_t(value));
        } else if (e == u'\n') {
            ++line_; // line continuation
        } else {
            text += e;
        }
    }

    static bool isHexDigit(QChar c) {
        return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    }

    const QString& s_;
    qsizetype i_ = 0;
    int line_ = 1;
    QList<SourceLiteral> found_;
};

} // namespace

QList<SourceLiteral> sourceLiterals(const QString& source) {
    return Lexer(source).run();
}

} // namespace vardolin::testing
