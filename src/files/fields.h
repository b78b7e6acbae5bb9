#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text after a UTF-8 byte-order mark, which some editors put at the
// start of a file; the text itself when there is none.
inline std::string_view without_byte_order_mark(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.substr(0, mark.size()) == mark ? text.substr(mark.size()) : text;
}

// The fields of one of the system's text files (load configurations,
// preferences) one after another: a comma or a line end (CR LF, or LF
// alone) ends a field, leading blanks are skipped, a quoted string runs to
// its closing quote, and a comma ending the text leaves one empty field.
// A byte-order mark before the first field is not part of it.
class Fields {
public:
    explicit Fields(std::string_view text) : text_(without_byte_order_mark(text)) {}

    // The next field, or nothing when the file has ended.
    std::optional<std::string> next()
    {
        if (at_end()) return std::nullopt;
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
        std::string value;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            const size_t close = text_.find('"', pos_ + 1);
            if (close == std::string_view::npos) return std::nullopt;
            value = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
            quoted_ = true;
            pos_ = close + 1;
            // Anything up to the delimiter after a closing quote is dropped.
            while (pos_ < text_.size() && !delimiter(text_[pos_])) ++pos_;
        } else {
            quoted_ = false;
            const size_t start = pos_;
            while (pos_ < text_.size() && !delimiter(text_[pos_])) ++pos_;
            value = std::string(text_.substr(start, pos_ - start));
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
        }
        consume_delimiter();
        return value;
    }
    bool last_quoted() const { return quoted_; }

private:
    static bool delimiter(char c) { return c == ',' || c == '\r' || c == '\n'; }
    bool at_end() const { return pos_ >= text_.size() && !pending_empty_; }
    void consume_delimiter()
    {
        pending_empty_ = false;
        if (pos_ >= text_.size()) return;
        if (text_[pos_] == ',') {
            ++pos_;
            // A comma ending a line (or the file) leaves one empty field.
            if (pos_ >= text_.size()) pending_empty_ = true;
            return;
        }
        if (text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    }

    std::string_view text_;
    size_t pos_ = 0;
    bool quoted_ = false;
    bool pending_empty_ = false;
};

