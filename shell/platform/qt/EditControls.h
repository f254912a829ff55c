// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The edit controls behind the layer's edit windows. Their text is the layer's
// bytes: an edit the user left alone gives back exactly the bytes it was last
// given, whatever Qt made of them (a NUL byte, bytes that are not UTF-8, any
// length, any line break); an edit the user changed gives the UTF-8 of what it
// shows. Neither holds a limit on its length.

#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>
#include <string_view>

// The bytes an edit was last given beside the text Qt showed for them.
class GivenText {
public:
    void Remember(std::string_view bytes, const QString& shown);
    // The bytes given, while the edit still shows what it showed for them; else
    // the UTF-8 of what it shows now.
    std::string Read(const QString& shown) const;

private:
    std::string bytes_;
    QString shown_;
};

class LineEdit : public QLineEdit {
public:
    explicit LineEdit(QWidget* parent);

    void SetBytes(std::string_view text);
    std::string Bytes() const;

private:
    GivenText given_;
};

// A multi-line edit. Every line break it was given keeps its own bytes (CR LF,
// a lone LF or CR, U+2029) while the lines around it are edited; a break the
// user makes, by typing or pasting, is CR LF. Tab moves the focus as in any
// dialog. Enter, with Shift or Ctrl or without, starts a line when the edit has
// ES_WANTRETURN; otherwise plain Enter goes to the dialog and Ctrl+Enter starts one.
// Lines wrap at words, except while the text holds a run of a thousand characters
// or more with no place to break it (no word of any language is that long): then
// every line breaks where it is full, as that run's own lines do anyway, since
// Qt's word wrapping would take time growing with the square of the run's length.
class MultiLineEdit : public QPlainTextEdit {
public:
    MultiLineEdit(bool wantReturn, QWidget* parent);

    void SetBytes(std::string_view text);
    std::string Bytes() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString Contents() const;
    void KeepBreaks(int position, int charsAdded);
    void ChooseWrapMode(int position, int charsAdded);
    void SetWrapAnywhere(bool anywhere);

    GivenText given_;
    bool wantReturn_;
    bool settingText_ = false;
};
