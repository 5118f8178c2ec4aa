// The spin edit of the image width and height: a line edit with up/down buttons.
#include "gui/widgets/SpinEdit.h"

#include "core/engine/NumberText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int ButtonWidth = 15;

QToolButton* MakeArrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The buttons never take the focus, so a click does not count as leaving the edit.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(ButtonWidth);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
}

// A typed character the edit refuses: anything printable that is not a decimal digit.
bool RefusedCharacter(const QString& typed) {
    return std::any_of(typed.begin(), typed.end(), [](QChar ch) {
        return ch.isPrint() && !(ch >= QLatin1Char('0') && ch <= QLatin1Char('9'));
    });
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), up_(MakeArrowButton(Qt::UpArrow, this)),
      down_(MakeArrowButton(Qt::DownArrow, this)) {
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(up_);
    buttons->addWidget(down_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addLayout(buttons);

    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, &SpinEdit::textChanged);
    connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

QString SpinEdit::text() const {
    return edit_->text();
}

void SpinEdit::setText(const QString& text) {
    edit_->setText(text);
}

void SpinEdit::setLimits(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
}

void SpinEdit::setIncrement(int increment) {
    increment_ = increment;
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                step(key->key() == Qt::Key_Up ? +1 : -1);
                return true;
            }
            if (RefusedCharacter(key->text())) return true;
        } else if (event->type() == QEvent::FocusOut) {
            clampToLimits();
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<long long> SpinEdit::numberInText() const {
    const QString text = edit_->text();
    if (const auto value = ParseInteger(text.toLatin1().toStdString())) return *value;
    // A number too long for 32 bits is still a number, beyond the limit on the side of its sign.
    static const QRegularExpression longNumber(QStringLiteral("^ *([+-]?)[0-9]+$"));
    const auto match = longNumber.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? std::numeric_limits<std::int32_t>::min() - 1LL
                                                   : std::numeric_limits<std::int32_t>::max() + 1LL;
}

void SpinEdit::step(int direction) {
    // A text that is not a number steps from the lower limit.
    const long long from = numberInText().value_or(minimum_);
    const long long to = std::clamp<long long>(
        from + static_cast<long long>(direction) * increment_, minimum_, maximum_);
    edit_->setText(QString::number(to));
}

void SpinEdit::clampToLimits() {
    // Only a number outside the limits is corrected; any other text stays as it is, for the
    // Start command to judge.
    const auto value = numberInText();
    if (value && (*value < minimum_ || *value > maximum_)) {
        edit_->setText(QString::number(std::clamp<long long>(*value, minimum_, maximum_)));
    }
}
