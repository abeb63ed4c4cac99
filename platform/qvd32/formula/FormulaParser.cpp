/*
 * Turns formula text into a tree of FormulaNode objects in two passes. The Lexer first splits the
 * whole text into tokens ending with an End token, then the Parser walks them by recursive
 * descent, with one method per precedence level: Expr for comparisons, Add, Mul, Unary, Primary. A
 * null node means failure and travels straight up the call chain, while the error code and offset
 * go into the ParsedFormula that Parser and caller share. References are gathered into the same
 * result as they are met, so callers learn the dependencies without walking the tree.
 */
#include "qvd32/formula/FormulaParser.h"

#include <QLocale>

#include <algorithm>
#include <map>
#include <set>

namespace qvd::formula {

namespace {

// If, then and else have no kinds of their own. They arrive as Ident, and the parser tells them
// apart by their text.
enum class Tok {
    End,
    Number,
    String,
    Reference,
    SystemName,
    UserName,
    Ident,
    LParen,
    RParen,
    Comma,
    Plus,
    Minus,
    Star,
    Slash,
    Greater,
    GreaterEqual,
    Less,
    LessEqual,
    Equal,
    NotEqual,
    Invalid
};

// Which payload is filled depends on kind: text for String, Reference and Ident, number for
// Number, none for the rest. The position is the offset of the token's first character and becomes
// the error offset or the node position.
struct Token {
    Tok kind = Tok::End;
    QString text;
    double number = 0;
    int position = 0;
};

// Allowed argument counts per function.
const std::map<QString, std::set<int>>& Arities() {
    // Keys are lower case, so names must be lowered before a lookup. A set lists exact counts, not
    // a range: date takes 0, 1, 3 or 6 arguments, so two are refused. "if" is absent because it
    // has its own syntax.
    static const std::map<QString, std::set<int>> table = {
        {"date", {0, 1, 3, 6}}, {"day", {1}},    {"month", {1}},         {"year", {1}},       {"hour", {1}},
        {"minute", {1}},        {"second", {1}}, {"formatdate", {2, 3}}, {"addmonths", {2}},  {"number", {1}},
        {"max", {2}},           {"min", {2}},    {"string", {1}},        {"uppercase", {1}},  {"lowercase", {1}},
        {"mid", {3}},           {"left", {2}},   {"right", {2}},         {"replacestr", {3}}, {"padleft", {3}},
    };
    return table;
}

// Counts tokens before the closing End token: 2000 are accepted and the 2001st fails, since End
// returns before the check.
constexpr size_t kMaxTokens = 2000;

class Lexer {
public:
    // Keeps a reference to the text, so the string must outlive the lexer. Parse meets this by
    // using the lexer within a single statement.
    explicit Lexer(const QString& s) : s_(s) {}

    // Returns false with an error code when the text cannot be split into tokens.
    bool Run(std::vector<Token>& out, int& error, int& errorPos) {
        for (;;) {
            while (pos_ < s_.size() && s_[pos_].isSpace())
                ++pos_;
            Token t;
            t.position = int(pos_);
            // End is pushed even for empty or blank text. The parser relies on this, because its
            // index arithmetic needs at least one token.
            if (pos_ >= s_.size()) {
                t.kind = Tok::End;
                out.push_back(t);
                return true;
            }
            const QChar c = s_[pos_];
            // A dot starts a number only when a digit follows, so ".5" and "5." are numbers but a
            // lone "." is an error. Signs and exponents are not part of the token: "1e5" gives the
            // number 1 and the name e5, which the parser then rejects.
            if (c.isDigit() || (c == '.' && pos_ + 1 < s_.size() && s_[pos_ + 1].isDigit())) {
                qsizetype end = pos_;
                while (end < s_.size() && s_[end].isDigit())
                    ++end;
                if (end < s_.size() && s_[end] == '.') {
                    ++end;
                    while (end < s_.size() && s_[end].isDigit())
                        ++end;
                }
                t.kind = Tok::Number;
                t.number = QLocale::c().toDouble(s_.mid(pos_, end - pos_));
                pos_ = end;
            } else if (c == '"') {
                // The text runs to the next quote with no escape sequence, so a literal cannot
                // contain a double quote. Two quotes in a row give an empty text.
                const qsizetype close = s_.indexOf(QLatin1Char('"'), pos_ + 1);
                if (close < 0) return Fail(error, errorPos, int(pos_));
                t.kind = Tok::String;
                t.text = s_.mid(pos_ + 1, close - pos_ - 1);
                pos_ = close + 1;
            } else if (c == '{') {
                const qsizetype close = s_.indexOf(QLatin1Char('}'), pos_ + 1);
                if (close < 0) return Fail(error, errorPos, int(pos_));
                t.kind = Tok::Reference;
                // Blanks inside the braces are dropped, so "{ 12 }" and "{12}" name the same
                // source. Braces with nothing else in them are an error at the opening brace.
                t.text = s_.mid(pos_ + 1, close - pos_ - 1).trimmed();
                if (t.text.isEmpty()) return Fail(error, errorPos, int(pos_));
                pos_ = close + 1;
            } else if (c.isLetter() || c == '_') {
                qsizetype end = pos_;
                while (end < s_.size() && (s_[end].isLetterOrNumber() || s_[end] == '_'))
                    ++end;
                t.kind = Tok::Ident;
                t.text = s_.mid(pos_, end - pos_);
                pos_ = end;
            } else if (s_.mid(pos_, 2) == QLatin1String("<<")) {
                const qsizetype close = s_.indexOf(QLatin1String(">>"), pos_ + 2);
                // A missing ">>" leaves the name empty, which matches neither keyword, so the same
                // failure branch covers it and close is not used as an offset.
                const QString name = close < 0 ? QString() : s_.mid(pos_ + 2, close - pos_ - 2);
                if (name.compare(QLatin1String("sysName"), Qt::CaseInsensitive) == 0)
                    t.kind = Tok::SystemName;
                else if (name.compare(QLatin1String("UserName"), Qt::CaseInsensitive) == 0)
                    t.kind = Tok::UserName;
                else
                    return Fail(error, errorPos, int(pos_));
                pos_ = close + 2;
            } else {
                // At the end of the text n is a null character, so the two-character tests below
                // simply do not match and nothing is read past the end.
                const QChar n = pos_ + 1 < s_.size() ? s_[pos_ + 1] : QChar();
                ++pos_;
                switch (c.unicode()) {
                case '(':
                    t.kind = Tok::LParen;
                    break;
                case ')':
                    t.kind = Tok::RParen;
                    break;
                case ',':
                    t.kind = Tok::Comma;
                    break;
                case '+':
                    t.kind = Tok::Plus;
                    break;
                case '-':
                    t.kind = Tok::Minus;
                    break;
                case '*':
                    t.kind = Tok::Star;
                    break;
                case '/':
                    t.kind = Tok::Slash;
                    break;
                case '=':
                    t.kind = Tok::Equal;
                    break;
                case '>':
                    t.kind = n == '=' ? Tok::GreaterEqual : Tok::Greater;
                    if (n == '=') ++pos_;
                    break;
                case '<':
                    t.kind = n == '=' ? Tok::LessEqual : Tok::Less;
                    if (n == '=') ++pos_;
                    break;
                case '!':
                    // pos_ has already moved on, so the error is reported at t.position, where the
                    // "!" stands.
                    if (n != '=') return Fail(error, errorPos, t.position);
                    t.kind = Tok::NotEqual;
                    ++pos_;
                    break;
                default:
                    return Fail(error, errorPos, t.position);
                }
            }
            out.push_back(t);
            // Expressions nest left-deep; a bounded length keeps evaluation and clean-up off the stack limit.
            if (out.size() > kMaxTokens) return Fail(error, errorPos, t.position);
        }
    }

private:
    // The constant false lets a caller record the error and leave Run in one return statement.
    static bool Fail(int& error, int& errorPos, int at) {
        error = kSyntax;
        errorPos = at;
        return false;
    }

    const QString& s_;
    qsizetype pos_ = 0;
};

// Bounds recursion so that a hostile expression cannot exhaust the stack.
constexpr int kMaxDepth = 200;

class Parser {
public:
    // Expects a token list that ends with End. The result object is held by reference and must
    // outlive the parser.
    Parser(std::vector<Token> tokens, ParsedFormula& out) : toks_(std::move(tokens)), out_(out) {}

    std::unique_ptr<FormulaNode> Run() {
        auto root = Expr();
        // A complete expression must use up the text. This check rejects "1 2" at the 2, and also
        // "1<2<3" at the second "<", because Expr accepts one comparison.
        if (root && Peek().kind != Tok::End) return Fail(kSyntax, Peek().position);
        return root;
    }

private:
    // The index is held at the last token, so looking ahead after the end keeps returning End.
    const Token& Peek() const { return toks_[std::min(index_, toks_.size() - 1)]; }
    Token Take() {
        Token t = Peek();
        // End is not consumed, so a rule that takes too much still sees End next and fails there
        // normally.
        if (index_ < toks_.size() - 1) ++index_;
        return t;
    }

    std::unique_ptr<FormulaNode> Fail(int code, int at) {
        // The first error is kept. It belongs to the innermost rule, which stands closest to the
        // actual mistake in the text.
        if (out_.error == kOk) {
            out_.error = code;
            out_.errorPosition = at;
        }
        return nullptr;
    }

    // The position is that of the operator, not of the left operand, so an error tied to this node
    // points at the operator.
    static std::unique_ptr<FormulaNode> Binary(FormulaNode::Op op, int pos, std::unique_ptr<FormulaNode> l,
                                               std::unique_ptr<FormulaNode> r) {
        auto n = std::make_unique<FormulaNode>();
        n->kind = FormulaNode::Kind::Binary;
        n->op = op;
        n->position = pos;
        n->children.push_back(std::move(l));
        n->children.push_back(std::move(r));
        return n;
    }

    std::unique_ptr<FormulaNode> Expr() {
        // Every pair of parentheses, argument and branch passes through here, so counting in this
        // one method bounds the whole recursion. The early return leaves depth_ raised, which does
        // not matter because a null result ends the parse.
        if (++depth_ > kMaxDepth) return Fail(kSyntax, Peek().position);
        auto left = Add();
        if (left) {
            FormulaNode::Op op = FormulaNode::Op::None;
            switch (Peek().kind) {
            case Tok::Greater:
                op = FormulaNode::Op::Greater;
                break;
            case Tok::GreaterEqual:
                op = FormulaNode::Op::GreaterEqual;
                break;
            case Tok::Less:
                op = FormulaNode::Op::Less;
                break;
            case Tok::LessEqual:
                op = FormulaNode::Op::LessEqual;
                break;
            case Tok::Equal:
                op = FormulaNode::Op::Equal;
                break;
            case Tok::NotEqual:
                op = FormulaNode::Op::NotEqual;
                break;
            default:
                break;
            }
            if (op != FormulaNode::Op::None) {
                const int pos = Take().position;
                auto right = Add();
                // When the right side is missing, its own rule has already recorded the error, so
                // only the null is passed on.
                left = right ? Binary(op, pos, std::move(left), std::move(right)) : nullptr;
            }
        }
        --depth_;
        return left;
    }

    std::unique_ptr<FormulaNode> Add() {
        auto left = Mul();
        // Looping instead of recursing makes the operators group from the left: 10-4-3 becomes
        // (10-4)-3, which is 3, not 10-(4-3), which is 9.
        while (left && (Peek().kind == Tok::Plus || Peek().kind == Tok::Minus)) {
            const Token t = Take();
            auto right = Mul();
            if (!right) return nullptr;
            left = Binary(t.kind == Tok::Plus ? FormulaNode::Op::Add : FormulaNode::Op::Subtract, t.position,
                          std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<FormulaNode> Mul() {
        auto left = Unary();
        // Operands are complete products before Add sees them, so 2+3*4 groups as 2+(3*4).
        while (left && (Peek().kind == Tok::Star || Peek().kind == Tok::Slash)) {
            const Token t = Take();
            auto right = Unary();
            if (!right) return nullptr;
            left = Binary(t.kind == Tok::Star ? FormulaNode::Op::Multiply : FormulaNode::Op::Divide, t.position,
                          std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<FormulaNode> Unary() {
        if (Peek().kind != Tok::Minus) return Primary();
        const int pos = Take().position;
        // The operand is a Primary, so one minus is allowed and "--1" is a syntax error. The sign
        // binds tighter than a product: -2*3 is (-2)*3, and 2*-3 is accepted.
        auto operand = Primary();
        if (!operand) return nullptr;
        auto n = std::make_unique<FormulaNode>();
        n->kind = FormulaNode::Kind::Negate;
        n->position = pos;
        n->children.push_back(std::move(operand));
        return n;
    }

    // "(" expr ")" after a keyword; the opening parenthesis must follow.
    std::unique_ptr<FormulaNode> Parenthesised() {
        if (Peek().kind != Tok::LParen) return Fail(kSyntax, Peek().position);
        Take();
        auto inner = Expr();
        if (!inner) return nullptr;
        // An error inside the parentheses was reported by Expr. This code means that the inner
        // expression was complete and something other than ")" followed, such as the end of the
        // text in "(1+2".
        if (Peek().kind != Tok::RParen) return Fail(kMissingParenthesis, Peek().position);
        Take();
        return inner;
    }

    std::unique_ptr<FormulaNode> Primary() {
        const Token t = Peek();
        auto n = std::make_unique<FormulaNode>();
        n->position = t.position;
        switch (t.kind) {
        case Tok::Number:
            Take();
            n->kind = FormulaNode::Kind::Number;
            n->number = t.number;
            return n;
        case Tok::String:
            Take();
            n->kind = FormulaNode::Kind::String;
            n->text = t.text;
            return n;
        case Tok::Reference: {
            Take();
            n->kind = FormulaNode::Kind::Reference;
            n->text = t.text;
            bool ok = false;
            const int id = t.text.toInt(&ok);
            // toInt alone would accept a sign, so "{-3}" is a name, as is a digit run too large
            // for int. "{007}" becomes id 7. For names refId stays -1.
            const bool digitsOnly = std::all_of(t.text.begin(), t.text.end(), [](QChar c) { return c.isDigit(); });
            if (ok && digitsOnly) {
                n->refId = id;
                // The linear search keeps the ids in text order without repeats, while each
                // occurrence still gets its own node.
                if (std::find(out_.referencedIds.begin(), out_.referencedIds.end(), id) == out_.referencedIds.end())
                    out_.referencedIds.push_back(id);
            } else if (std::find(out_.referencedNames.begin(), out_.referencedNames.end(), t.text) ==
                       out_.referencedNames.end()) {
                out_.referencedNames.push_back(t.text);
            }
            return n;
        }
        case Tok::SystemName:
            Take();
            n->kind = FormulaNode::Kind::SystemName;
            return n;
        case Tok::UserName:
            Take();
            n->kind = FormulaNode::Kind::UserName;
            return n;
        case Tok::LParen:
            // Parentheses shape the tree but leave no node, so the inner expression is returned
            // and n is discarded.
            return Parenthesised();
        case Tok::Ident:
            return Call();
        default:
            return Fail(kSyntax, t.position);
        }
    }

    std::unique_ptr<FormulaNode> Call() {
        const Token name = Take();
        const QString lower = name.text.toLower();
        // Handled before the lookup, because If is followed by then and Else groups rather than by
        // a comma-separated list.
        if (lower == QLatin1String("if")) return IfThenElse(name.position);
        // A bare word is a syntax error at the token after it. Only a word followed by "(" can be
        // reported as an unknown function.
        if (Peek().kind != Tok::LParen) return Fail(kSyntax, Peek().position);
        const auto& arities = Arities();
        const auto entry = arities.find(lower);
        if (entry == arities.end()) return Fail(kUnknownFunction, name.position);
        Take();
        auto n = std::make_unique<FormulaNode>();
        n->kind = FormulaNode::Kind::Call;
        n->text = lower;
        n->position = name.position;
        // An immediate ")" means no arguments, as in "date()". After a comma an expression is
        // required, so "max(1,)" fails on the ")".
        if (Peek().kind != Tok::RParen) {
            for (;;) {
                auto arg = Expr();
                if (!arg) return nullptr;
                n->children.push_back(std::move(arg));
                if (Peek().kind != Tok::Comma) break;
                Take();
            }
        }
        if (Peek().kind != Tok::RParen) return Fail(kMissingParenthesis, Peek().position);
        Take();
        // Counted after the closing parenthesis, so a missing ")" is reported in preference to a
        // wrong count. The offset is that of the function name.
        if (!entry->second.count(int(n->children.size()))) return Fail(kArgumentCount, name.position);
        return n;
    }

    std::unique_ptr<FormulaNode> Keyword(const char* word) {
        // Both branches are mandatory: without "else" the formula is a syntax error at the token
        // found in its place.
        if (Peek().kind != Tok::Ident || Peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) != 0)
            return Fail(kSyntax, Peek().position);
        Take();
        return Parenthesised();
    }

    std::unique_ptr<FormulaNode> IfThenElse(int pos) {
        auto condition = Parenthesised();
        if (!condition) return nullptr;
        auto yes = Keyword("then");
        if (!yes) return nullptr;
        auto no = Keyword("else");
        if (!no) return nullptr;
        auto n = std::make_unique<FormulaNode>();
        n->kind = FormulaNode::Kind::If;
        n->position = pos;
        // The order condition, then, else is what readers of an If node depend on, since the
        // children carry no labels.
        n->children.push_back(std::move(condition));
        n->children.push_back(std::move(yes));
        n->children.push_back(std::move(no));
        return n;
    }

    std::vector<Token> toks_;
    size_t index_ = 0;
    int depth_ = 0;
    ParsedFormula& out_;
};

} // namespace

ParsedFormula FormulaParser::Parse(const QString& expression) {
    ParsedFormula result;
    std::vector<Token> tokens;
    int error = kOk;
    int errorPos = -1;
    // A lexer failure ends here with both reference lists empty. A parser failure can leave in
    // them the references met before the error.
    if (!Lexer(expression).Run(tokens, error, errorPos)) {
        result.error = error;
        result.errorPosition = errorPos;
        return result;
    }
    Parser parser(std::move(tokens), result);
    auto root = parser.Run();
    // Guarantees that a null root comes with an error code, so callers can test either one.
    if (result.error == kOk && !root) result.error = kSyntax;
    if (result.error == kOk) result.root = std::move(root);
    return result;
}

bool FormulaParser::IsFunction(const QString& name) {
    // "then" and "else" are not functions, so they give false.
    const QString lower = name.toLower();
    return lower == QLatin1String("if") || Arities().count(lower) > 0;
}

} // namespace qvd::formula
