#include "filter.h"

#include "platform/errors/errors.h"

#include <QMetaType>

namespace vorn::db {

struct Filter::Node {
    enum Kind { And, Or, Not, Compare } kind = Compare;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    // Compare
    enum Op { Eq, Ne, Lt, Gt, Le, Ge } op = Eq;
    struct Operand {
        int field = -1; // >= 0: field index
        QVariant constant; // number (double), text (QString) or boolean
    } a, b;
};

namespace {

struct Token {
    enum Type { End, Ident, Number, Text, Op, LParen, RParen } type = End;
    QString text;
    double number = 0;
    int pos = 0;
};

class Parser {
public:
    Parser(const QString &text, const QStringList &fields)
        : m_text(text), m_fields(fields)
    {
        advance();
    }

    std::unique_ptr<Filter::Node> parseAll()
    {
        auto n = parseOr();
        if (m_tok.type != Token::End)
            fail(QStringLiteral("uventet \"%1\"").arg(m_tok.text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw FilterError(QStringLiteral("Filteret \"%1\" kan ikke læses: %2 (position %3).")
                              .arg(m_text, what).arg(m_tok.pos + 1));
    }

    static bool isIdentChar(QChar c)
    {
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('/') || c == QLatin1Char('%');
    }

    void advance()
    {
        const int n = int(m_text.size());
        while (m_pos < n && m_text[m_pos].isSpace())
            ++m_pos;
        m_tok = Token{};
        m_tok.pos = m_pos;
        if (m_pos >= n)
            return;
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('(')) {
            m_tok.type = Token::LParen;
            m_tok.text = c;
            ++m_pos;
        } else if (c == QLatin1Char(')')) {
            m_tok.type = Token::RParen;
            m_tok.text = c;
            ++m_pos;
        } else if (c == QLatin1Char('\'')) {
            QString s;
            ++m_pos;
            for (;;) {
                if (m_pos >= n)
                    fail(QStringLiteral("tekst uden afsluttende '"));
                if (m_text[m_pos] == QLatin1Char('\'')) {
                    if (m_pos + 1 < n && m_text[m_pos + 1] == QLatin1Char('\'')) {
                        s += QLatin1Char('\'');
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_text[m_pos++];
            }
            m_tok.type = Token::Text;
            m_tok.text = s;
        } else if (c == QLatin1Char('[')) {
            const int close = int(m_text.indexOf(QLatin1Char(']'), m_pos));
            if (close < 0)
                fail(QStringLiteral("feltnavn uden afsluttende ]"));
            m_tok.type = Token::Ident;
            m_tok.text = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            QString op = c;
            ++m_pos;
            if (m_pos < n && (m_text[m_pos] == QLatin1Char('=') || (c == QLatin1Char('<') && m_text[m_pos] == QLatin1Char('>')))) {
                op += m_text[m_pos];
                ++m_pos;
            }
            m_tok.type = Token::Op;
            m_tok.text = op;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && m_pos + 1 < n && (m_text[m_pos + 1].isDigit() || m_text[m_pos + 1] == QLatin1Char('.')))) {
            int start = m_pos++;
            while (m_pos < n && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.')))
                ++m_pos;
            if (m_pos < n && (m_text[m_pos] == QLatin1Char('e') || m_text[m_pos] == QLatin1Char('E'))) {
                int save = m_pos++;
                if (m_pos < n && (m_text[m_pos] == QLatin1Char('+') || m_text[m_pos] == QLatin1Char('-')))
                    ++m_pos;
                if (m_pos < n && m_text[m_pos].isDigit()) {
                    while (m_pos < n && m_text[m_pos].isDigit())
                        ++m_pos;
                } else {
                    m_pos = save;
                }
            }
            bool ok = false;
            m_tok.text = m_text.mid(start, m_pos - start);
            m_tok.number = m_tok.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("ugyldigt tal \"%1\"").arg(m_tok.text));
            m_tok.type = Token::Number;
        } else if (isIdentChar(c)) {
            int start = m_pos;
            while (m_pos < n && isIdentChar(m_text[m_pos]))
                ++m_pos;
            m_tok.type = Token::Ident;
            m_tok.text = m_text.mid(start, m_pos - start);
        } else {
            m_tok.text = c;
            fail(QStringLiteral("uventet tegn \"%1\"").arg(c));
        }
    }

    bool isKeyword(const char *kw) const
    {
        return m_tok.type == Token::Ident && m_tok.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<Filter::Node> parseOr()
    {
        auto left = parseAnd();
        while (isKeyword("or")) {
            advance();
            auto n = std::make_unique<Filter::Node>();
            n->kind = Filter::Node::Or;
            n->left = std::move(left);
            n->right = parseAnd();
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<Filter::Node> parseAnd()
    {
        auto left = parseNot();
        while (isKeyword("and")) {
            advance();
            auto n = std::make_unique<Filter::Node>();
            n->kind = Filter::Node::And;
            n->left = std::move(left);
            n->right = parseNot();
            left = std::move(n);
        }
        return left;
    }

    std::unique_ptr<Filter::Node> parseNot()
    {
        if (isKeyword("not")) {
            advance();
            auto n = std::make_unique<Filter::Node>();
            n->kind = Filter::Node::Not;
            n->left = parseNot();
            return n;
        }
        return parsePrimary();
    }

    std::unique_ptr<Filter::Node> parsePrimary()
    {
        if (m_tok.type == Token::LParen) {
            advance();
            auto n = parseOr();
            if (m_tok.type != Token::RParen)
                fail(QStringLiteral("mangler )"));
            advance();
            return n;
        }
        auto n = std::make_unique<Filter::Node>();
        n->kind = Filter::Node::Compare;
        n->a = parseOperand();
        if (m_tok.type != Token::Op)
            fail(QStringLiteral("mangler sammenligning"));
        const QString op = m_tok.text;
        if (op == QLatin1String("="))
            n->op = Filter::Node::Eq;
        else if (op == QLatin1String("<>"))
            n->op = Filter::Node::Ne;
        else if (op == QLatin1String("<"))
            n->op = Filter::Node::Lt;
        else if (op == QLatin1String(">"))
            n->op = Filter::Node::Gt;
        else if (op == QLatin1String("<="))
            n->op = Filter::Node::Le;
        else if (op == QLatin1String(">="))
            n->op = Filter::Node::Ge;
        else
            fail(QStringLiteral("ukendt sammenligning \"%1\"").arg(op));
        advance();
        n->b = parseOperand();
        return n;
    }

    Filter::Node::Operand parseOperand()
    {
        Filter::Node::Operand o;
        switch (m_tok.type) {
        case Token::Number:
            o.constant = m_tok.number;
            break;
        case Token::Text:
            o.constant = m_tok.text;
            break;
        case Token::Ident: {
            if (isKeyword("true") || isKeyword("false")) {
                o.constant = isKeyword("true");
                break;
            }
            if (isKeyword("and") || isKeyword("or") || isKeyword("not"))
                fail(QStringLiteral("mangler felt eller værdi"));
            for (int i = 0; i < m_fields.size(); ++i) {
                if (m_fields[i].compare(m_tok.text, Qt::CaseInsensitive) == 0) {
                    o.field = i;
                    break;
                }
            }
            if (o.field < 0)
                fail(QStringLiteral("ukendt felt \"%1\"").arg(m_tok.text));
            break;
        }
        default:
            fail(QStringLiteral("mangler felt eller værdi"));
        }
        advance();
        return o;
    }

    QString m_text;
    QStringList m_fields;
    int m_pos = 0;
    Token m_tok;
};

// NULL compares as 0 against a number and as "" against a text, as the layer reads it.
int compare(const QVariant &x, const QVariant &y, bool &comparable)
{
    comparable = true;
    const bool xNum = isNumericValue(x);
    const bool yNum = isNumericValue(y);
    if (xNum || yNum) {
        bool okx = true;
        bool oky = true;
        const double a = x.isNull() ? 0.0 : (xNum ? x.toDouble() : x.toString().trimmed().toDouble(&okx));
        const double b = y.isNull() ? 0.0 : (yNum ? y.toDouble() : y.toString().trimmed().toDouble(&oky));
        if (!okx || !oky) {
            comparable = false;
            return 0;
        }
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    const QString a = x.isNull() ? QString() : x.toString();
    const QString b = y.isNull() ? QString() : y.toString();
    return a.compare(b, Qt::CaseSensitive);
}

bool eval(const Filter::Node &n, const Filter::Row &row)
{
    switch (n.kind) {
    case Filter::Node::And:
        return eval(*n.left, row) && eval(*n.right, row);
    case Filter::Node::Or:
        return eval(*n.left, row) || eval(*n.right, row);
    case Filter::Node::Not:
        return !eval(*n.left, row);
    case Filter::Node::Compare: {
        const QVariant a = n.a.field >= 0 ? row(n.a.field) : n.a.constant;
        const QVariant b = n.b.field >= 0 ? row(n.b.field) : n.b.constant;
        bool comparable = true;
        const int c = compare(a, b, comparable);
        if (!comparable)
            return n.op == Filter::Node::Ne;
        switch (n.op) {
        case Filter::Node::Eq: return c == 0;
        case Filter::Node::Ne: return c != 0;
        case Filter::Node::Lt: return c < 0;
        case Filter::Node::Gt: return c > 0;
        case Filter::Node::Le: return c <= 0;
        case Filter::Node::Ge: return c >= 0;
        }
    }
    }
    return false;
}

} // namespace

QString quotedFilterText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

bool isNumericValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

Filter::Filter() = default;
Filter::~Filter() = default;
Filter::Filter(Filter &&) noexcept = default;
Filter &Filter::operator=(Filter &&) noexcept = default;

Filter Filter::parse(const QString &text, const QStringList &fieldNames)
{
    Filter f;
    if (text.trimmed().isEmpty())
        return f;
    Parser p(text, fieldNames);
    f.m_root = p.parseAll();
    return f;
}

bool Filter::isEmpty() const
{
    return !m_root;
}

bool Filter::matches(const Row &row) const
{
    return !m_root || eval(*m_root, row);
}

} // namespace vorn::db
