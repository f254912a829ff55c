// SPDX-License-Identifier: GPL-3.0-or-later

// The edit controls: the bytes they were given, the line breaks of a multi-line
// edit, and its wrapping of words longer than any line.

#include "EditControls.h"

#include "TextConversion.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <limits>
#include <vector>

namespace {

// A line break of a multi-line edit, as the text it came in had it. Qt starts a
// new block at each of these characters and keeps none of them.
enum class LineBreak : unsigned char { CrLf, Lf, Cr, ParagraphSeparator, FrameStart, FrameEnd };

constexpr LineBreak TypedBreak = LineBreak::CrLf;

QString TextOf(LineBreak lineBreak)
{
    switch (lineBreak) {
    case LineBreak::CrLf:
        return QStringLiteral("\r\n");
    case LineBreak::Lf:
        return QStringLiteral("\n");
    case LineBreak::Cr:
        return QStringLiteral("\r");
    case LineBreak::ParagraphSeparator:
        return QString(QChar::ParagraphSeparator);
    case LineBreak::FrameStart:
        return QString(QChar(0xFDD0));
    case LineBreak::FrameEnd:
        return QString(QChar(0xFDD1));
    }
    return {};
}

// The break that starts at text[i], if one does; i moves past a CR LF's LF.
bool BreakAt(const QString& text, qsizetype& i, LineBreak& lineBreak)
{
    switch (text[i].unicode()) {
    case u'\r':
        if (i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            lineBreak = LineBreak::CrLf;
        } else {
            lineBreak = LineBreak::Cr;
        }
        return true;
    case u'\n':
        lineBreak = LineBreak::Lf;
        return true;
    case QChar::ParagraphSeparator:
        lineBreak = LineBreak::ParagraphSeparator;
        return true;
    case 0xFDD0:
        lineBreak = LineBreak::FrameStart;
        return true;
    case 0xFDD1:
        lineBreak = LineBreak::FrameEnd;
        return true;
    default:
        return false;
    }
}

// The breaks on either side of a block, kept in its user state. Each break is
// written on both blocks it separates: when the user joins two lines, Qt keeps the
// later block's state, and the earlier block's neighbour still knows the break
// before it. A block that Qt has just made (a typed or pasted break) has state -1.
struct BlockBreaks {
    LineBreak before = TypedBreak;
    LineBreak after = TypedBreak;

    static BlockBreaks Of(const QTextBlock& block)
    {
        const int state = block.userState();
        if (state < 0)
            return {};
        return {static_cast<LineBreak>(state & 0xF), static_cast<LineBreak>(state >> 4)};
    }

    void SetOn(QTextBlock& block) const
    {
        block.setUserState(static_cast<int>(before) | static_cast<int>(after) << 4);
    }
};

// A run of characters with no place to break a line, this long or longer, is not
// a word of any language; wrapping it at word boundaries costs Qt time that grows
// with the square of its length (a line at a time, it looks for the run's end).
constexpr qsizetype LongestWord = 1000;

bool HasUnbrokenRun(const QString& text)
{
    if (text.size() <= LongestWord)
        return false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype next; (next = finder.toNextBoundary()) != -1; start = next) {
        if (next - start > LongestWord)
            return true;
    }
    return false;
}

// The last block a change reached; a change that replaced the whole text counts
// the end of the document too.
QTextBlock LastChangedBlock(const QTextDocument& document, int position, int charsAdded)
{
    const QTextBlock last = document.findBlock(position + charsAdded);
    return last.isValid() ? last : document.lastBlock();
}

}  // namespace

void GivenText::Remember(std::string_view bytes, const QString& shown)
{
    bytes_.assign(bytes);
    shown_ = shown;
}

std::string GivenText::Read(const QString& shown) const
{
    return shown == shown_ ? bytes_ : ToNarrow(shown);
}

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}

void LineEdit::SetBytes(std::string_view text)
{
    setText(FromNarrow(text));
    given_.Remember(text, this->text());
}

std::string LineEdit::Bytes() const
{
    return given_.Read(text());
}

MultiLineEdit::MultiLineEdit(bool wantReturn, QWidget* parent) : QPlainTextEdit(parent), wantReturn_(wantReturn)
{
    // Connected ahead of the document's layout, so that a long word pasted is laid
    // out in the wrap mode that suits it.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int charsAdded) {
        if (settingText_)
            return;
        KeepBreaks(position, charsAdded);
        ChooseWrapMode(position, charsAdded);
    });
}

void MultiLineEdit::SetBytes(std::string_view bytes)
{
    // Every break becomes a line feed for Qt, and each block notes the breaks around it.
    const QString text = FromNarrow(bytes);
    QString lines;
    lines.reserve(text.size());
    std::vector<LineBreak> breaks;
    for (qsizetype i = 0; i < text.size(); ++i) {
        LineBreak lineBreak;
        if (BreakAt(text, i, lineBreak)) {
            breaks.push_back(lineBreak);
            lines += u'\n';
        } else {
            lines += text[i];
        }
    }

    // Never a moment with an unbroken run laid out at word boundaries.
    settingText_ = true;
    const bool wrapAnywhere = HasUnbrokenRun(lines);
    if (wrapAnywhere)
        SetWrapAnywhere(true);
    setPlainText(lines);
    if (!wrapAnywhere)
        SetWrapAnywhere(false);
    std::size_t index = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next(), ++index) {
        BlockBreaks around;
        if (index > 0 && index - 1 < breaks.size())
            around.before = breaks[index - 1];
        if (index < breaks.size())
            around.after = breaks[index];
        around.SetOn(block);
    }
    settingText_ = false;
    given_.Remember(bytes, Contents());
}

std::string MultiLineEdit::Bytes() const
{
    return given_.Read(Contents());
}

QString MultiLineEdit::Contents() const
{
    QString text;
    text.reserve(document()->characterCount());
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (block != document()->firstBlock())
            text += TextOf(BlockBreaks::Of(block).before);
        text += block.text();
    }
    return text;
}

void MultiLineEdit::KeepBreaks(int position, int charsAdded)
{
    // The blocks the change touched and the one after them.
    QTextBlock block = document()->findBlock(position);
    const int lastNumber = LastChangedBlock(*document(), position, charsAdded).blockNumber() + 1;
    QTextBlock previous = block.previous();
    if (!previous.isValid()) {
        if (block.userState() < 0)
            BlockBreaks().SetOn(block);
        previous = block;
        block = block.next();
    }
    for (; block.isValid() && block.blockNumber() <= lastNumber; previous = block, block = block.next()) {
        BlockBreaks before = BlockBreaks::Of(previous);
        if (block.userState() < 0) {
            // A break just made splits the line before it, whose break after it
            // now follows this block.
            BlockBreaks{TypedBreak, before.after}.SetOn(block);
            before.after = TypedBreak;
            before.SetOn(previous);
        } else if (BlockBreaks own = BlockBreaks::Of(block); own.before != before.after) {
            // Two lines were joined and Qt kept the later one's state.
            own.before = before.after;
            own.SetOn(block);
        }
    }
}

void MultiLineEdit::ChooseWrapMode(int position, int charsAdded)
{
    // Words wrap at their boundaries, unless the text holds a run that no line can
    // hold: then every line breaks where it is full, as that run's lines do anyway.
    const bool anywhere = wordWrapMode() == QTextOption::WrapAnywhere;
    const QTextBlock last = LastChangedBlock(*document(), position, charsAdded);
    for (QTextBlock block = document()->findBlock(position); block.isValid(); block = block.next()) {
        if (HasUnbrokenRun(block.text())) {
            SetWrapAnywhere(true);
            return;
        }
        if (block == last)
            break;
    }
    if (!anywhere)
        return;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (HasUnbrokenRun(block.text()))
            return;
    }
    SetWrapAnywhere(false);
}

void MultiLineEdit::SetWrapAnywhere(bool anywhere)
{
    const QTextOption::WrapMode mode = anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode)
        setWordWrapMode(mode);
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool startsLine = wantReturn_ ? (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier
                                        : modifiers == Qt::ControlModifier;
    if (startsLine) {
        // Every Enter that starts a line starts it the same way: a new block, which
        // the text gives as CR LF (Qt's own Shift+Enter would be U+2028).
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & Qt::KeypadModifier, event->text(),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    if (!wantReturn_) {
        event->ignore();  // to the dialog, whose default button plain Enter presses
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
