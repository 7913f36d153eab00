#include "framework/gfx/TextLayout.h"

#include "framework/TextUtilities.h"
#include "framework/gfx/FontCache.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kestal::fw {

namespace {

enum class TokenKind { Word, Space, Newline };

struct Token {
    TokenKind kind;
    std::string text;
    const TextStyle* style;
    // Nothing joins this token, so a line may break after it: a character
    // of a script without spaces, or a word ending in a hyphen.
    bool closed = false;
};

// Scripts written without spaces: a line may break before any of these.
bool BreaksAnywhere(char32_t codePoint) {
    return (codePoint >= 0x2E80 && codePoint <= 0x9FFF) || (codePoint >= 0xAC00 && codePoint <= 0xD7AF) ||
           (codePoint >= 0xF900 && codePoint <= 0xFAFF) || (codePoint >= 0xFF00 && codePoint <= 0xFFEF);
}

// A hyphen (not the non-breaking one) that ends a word part: a line may
// break after it.
bool IsHyphen(char32_t codePoint) {
    return codePoint == '-' || codePoint == 0x2010;
}

void Tokenise(const TextSpan& span, std::vector<Token>& tokens) {
    const std::string_view text = span.text;
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Character character = DecodeUtf8(text, at);
        const std::string_view piece = text.substr(at, character.length);
        const char32_t c = character.codePoint;
        at += character.length;
        const TokenKind kind = c == '\n'                 ? TokenKind::Newline
                               : (c == ' ' || c == '\t') ? TokenKind::Space
                                                         : TokenKind::Word;
        const bool solitary = BreaksAnywhere(c);
        const bool joins = kind != TokenKind::Newline && !solitary && !tokens.empty() &&
                           tokens.back().kind == kind && tokens.back().style == &span.style &&
                           !tokens.back().closed;
        if (joins) {
            tokens.back().text += kind == TokenKind::Space ? " " : piece;
            // A hyphen after part of a word ends it; a leading one ("-5")
            // stays with what follows it.
            tokens.back().closed = kind == TokenKind::Word && IsHyphen(c);
        } else {
            tokens.push_back(
                Token{kind, kind == TokenKind::Space ? " " : std::string(piece), &span.style, solitary});
        }
    }
}

struct Face {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
};

class Setter {
public:
    Setter(const TextSettings& settings, float fontSize, float boxWidth, bool breakWords)
        : _settings(settings), _fontSize(fontSize), _boxWidth(boxWidth),
          _breakWords(breakWords && settings.wrap) {}

    TextLayoutResult Set(const std::vector<Token>& tokens) {
        for (const Token& token : tokens) {
            Place(token);
        }
        EndLine();
        TextLayoutResult result;
        result.runs = std::move(_runs);
        result.size = {_widest, _top};
        result.fontSize = _fontSize;
        result.lineCount = _lines;
        return result;
    }

private:
    Face FaceFor(const TextStyle& style) const {
        const float size = style.size > 0.0f ? style.size : _fontSize * style.sizeScale;
        Face face;
        face.pixelSize = std::max(1, static_cast<int>(std::lround(size * _settings.pixelScale)));
        face.bold = _settings.bold || style.bold;
        face.italic = _settings.italic || style.italic;
        face.font = _settings.font ? FontCache::Get(*_settings.font, face.pixelSize, face.bold, face.italic)
                                   : nullptr;
        return face;
    }

    float Measure(const Face& face, const std::string& text) const {
        int width = 0;
        int height = 0;
        if (face.font) {
            TTF_SizeUTF8(face.font, text.c_str(), &width, &height);
        }
        return static_cast<float>(width) / _settings.pixelScale;
    }

    float LineHeight(const Face& face) const {
        const int skip = face.font ? TTF_FontLineSkip(face.font) : face.pixelSize;
        return static_cast<float>(skip) / _settings.pixelScale;
    }

    void Place(const Token& token) {
        const Face face = FaceFor(*token.style);
        _lineHeight = std::max(_lineHeight, LineHeight(face));
        if (token.kind == TokenKind::Newline) {
            EndLine();
            return;
        }
        const float width = Measure(face, token.text);
        if (token.kind == TokenKind::Space) {
            if (!_line.empty()) {
                Append(token, face, width);
            }
            return;
        }
        if (_settings.wrap && !_line.empty() && _x + width > _boxWidth + 0.01f) {
            BreakLine(face);
        }
        if (_breakWords && width > _boxWidth + 0.01f) {
            PlaceBroken(token, face);
            return;
        }
        Append(token, face, width);
    }

    void BreakLine(const Face& face) {
        EndLine();
        _lineHeight = LineHeight(face);
    }

    // A word wider than the box, starting a line: as many of its characters
    // as fit on each line (at least one), each line but the last ending in
    // a hyphen so that the word reads on.
    void PlaceBroken(const Token& token, const Face& face) {
        std::string_view rest = token.text;
        while (true) {
            Token piece = token;
            piece.text = BrokenPiece(face, rest);
            Append(piece, face, Measure(face, piece.text));
            if (rest.empty()) {
                return;
            }
            BreakLine(face);
        }
    }

    // The longest start of the text (whole characters, at least one) that
    // fits the rest of the line, with a hyphen when the word goes on and
    // there is room for one; it is taken from the text. A break leaves two
    // characters or more for the next line where the word has them, so that
    // no lone letter hangs there.
    std::string BrokenPiece(const Face& face, std::string_view& text) const {
        if (FitsLine(face, text)) {
            return std::string(std::exchange(text, {}));
        }
        std::vector<std::size_t> ends;
        for (std::size_t end = 0; end < text.size();) {
            end += DecodeUtf8(text, end).length;
            ends.push_back(end);
        }
        constexpr std::size_t shortestTail = 2;
        const std::size_t mostTaken = ends.size() > shortestTail + 1 ? ends.size() - shortestTail : 1;
        std::size_t taken = 1;
        while (taken < mostTaken && FitsLine(face, std::string(text.substr(0, ends[taken])) + "-")) {
            ++taken;
        }
        std::string piece(text.substr(0, ends[taken - 1]));
        text.remove_prefix(piece.size());
        if (piece.back() != '-' && FitsLine(face, piece + "-")) {
            piece += '-';
        }
        return piece;
    }

    bool FitsLine(const Face& face, std::string_view text) const {
        return _x + Measure(face, std::string(text)) <= _boxWidth + 0.01f;
    }

    void Append(const Token& token, const Face& face, float width) {
        const bool sameRun = !_line.empty() && _line.back().style == *token.style &&
                             _line.back().pixelSize == face.pixelSize && _line.back().bold == face.bold &&
                             _line.back().italic == face.italic;
        if (sameRun) {
            _line.back().text += token.text;
            _line.back().width += width;
        } else {
            TextRun run;
            run.text = token.text;
            run.font = _settings.font;
            run.pixelSize = face.pixelSize;
            run.bold = face.bold;
            run.italic = face.italic;
            run.style = *token.style;
            run.x = _x;
            run.width = width;
            run.height = LineHeight(face);
            _line.push_back(std::move(run));
        }
        _x += width;
    }

    // Trailing spaces take no room, so a right or centred line is placed by
    // its visible width.
    float TrimTrailingSpace() {
        while (!_line.empty()) {
            TextRun& last = _line.back();
            const std::size_t end = last.text.find_last_not_of(' ');
            if (end == std::string::npos) {
                _x -= last.width;
                _line.pop_back();
                continue;
            }
            if (end + 1 < last.text.size()) {
                const float before = last.width;
                last.text.erase(end + 1);
                last.width = Measure(FaceFor(last.style), last.text);
                _x -= before - last.width;
            }
            break;
        }
        return _x;
    }

    void EndLine() {
        const float width = TrimTrailingSpace();
        const float height =
            (_lineHeight > 0.0f ? _lineHeight : LineHeight(FaceFor(TextStyle{}))) * _settings.lineSpacing;
        float shift = 0.0f;
        if (_settings.horizontal == HorizontalAlign::Center) {
            shift = (_boxWidth - width) / 2.0f;
        } else if (_settings.horizontal == HorizontalAlign::Right) {
            shift = _boxWidth - width;
        }
        for (TextRun& run : _line) {
            run.x += shift;
            // Runs of a smaller size sit on the line's baseline.
            run.y = _top + (height - run.height);
            _runs.push_back(std::move(run));
        }
        _widest = std::max(_widest, width);
        _top += height;
        ++_lines;
        _line.clear();
        _x = 0.0f;
        _lineHeight = 0.0f;
    }

    const TextSettings& _settings;
    float _fontSize;
    float _boxWidth;
    bool _breakWords;
    std::vector<TextRun> _runs;
    std::vector<TextRun> _line;
    float _x = 0.0f;
    float _top = 0.0f;
    float _lineHeight = 0.0f;
    float _widest = 0.0f;
    int _lines = 0;
};

void AlignVertically(TextLayoutResult& result, const TextSettings& settings, float boxHeight) {
    float shift = 0.0f;
    if (settings.vertical == VerticalAlign::Middle) {
        shift = (boxHeight - result.size.y) / 2.0f;
    } else if (settings.vertical == VerticalAlign::Bottom) {
        shift = boxHeight - result.size.y;
    }
    for (TextRun& run : result.runs) {
        run.y += shift;
    }
}

bool Fits(const TextLayoutResult& result, Vec2 box) {
    return result.size.y <= box.y + 0.01f && result.size.x <= box.x + 0.01f;
}

} // namespace

TextLayoutResult TextLayout::Build(std::string_view text, const TextSettings& settings, Vec2 boxSize) {
    std::vector<TextSpan> spans = settings.richText
                                      ? RichText::Parse(text)
                                      : std::vector<TextSpan>{TextSpan{std::string(text), TextStyle{}}};
    std::vector<Token> tokens;
    for (const TextSpan& span : spans) {
        Tokenise(span, tokens);
    }
    TextLayoutResult result;
    if (settings.autoSize) {
        // Whole sizes from the largest down: the first that fits wins, and
        // the smallest is used when none does.
        const float smallest = std::min(settings.minSize, settings.maxSize);
        for (float size = std::floor(settings.maxSize);; size -= 1.0f) {
            result = Setter(settings, std::max(size, smallest), boxSize.x, false).Set(tokens);
            if (size <= smallest || Fits(result, boxSize)) {
                break;
            }
        }
        if (settings.breakWords && !Fits(result, boxSize)) {
            result = Setter(settings, smallest, boxSize.x, true).Set(tokens);
        }
    } else {
        result = Setter(settings, settings.fontSize, boxSize.x, settings.breakWords).Set(tokens);
    }
    AlignVertically(result, settings, boxSize.y);
    result.unitsPerPixel = 1.0f / settings.pixelScale;
    return result;
}

} // namespace kestal::fw
