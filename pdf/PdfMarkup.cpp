/*
 * Parses a small XML-like mark-up into a tree of MarkupNode. A recursive-descent parser walks the
 * text once with a single position, folds element names and attribute keys to lower case, keeps
 * text runs as child nodes that hold only text, and decodes five entities. Any error stops the
 * parse with a message, most of them giving the offset reached. MarkupPlainText reuses the tree to
 * join the text of every node, and returns the mark-up unchanged when it does not parse.
 */
#include "pdf/PdfMarkup.h"

namespace {

bool IsSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Only ASCII letters, digits, '_', '-', ':' and '.' make up a name; any other character ends it.
bool IsNameChar(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '-' || c == ':' || c == '.';
}

class Parser
{
public:
    explicit Parser(const wxString& text) : text_(text) {}

    // The root has no end tag, so text left over means an end tag without its start: "a</b>" fails
    // at offset 1.
    bool Parse(MarkupNode& root, wxString& error)
    {
        if (!ParseContent(root, error))
            return false;
        if (pos_ < text_.length()) {
            error = wxString::Format("unexpected end tag at %zu", pos_);
            return false;
        }
        return true;
    }

private:
    // Children of parent up to its end tag (or the end of the text for the root).
    bool ParseContent(MarkupNode& parent, wxString& error)
    {
        wxString run;
        while (pos_ < text_.length()) {
            const wxUniChar c = text_[pos_];
            if (c == '<') {
                // The end tag belongs to the caller: ParseContent stops in front of it and
                // ParseElement checks its name.
                if (pos_ + 1 < text_.length() && text_[pos_ + 1] == '/')
                    break;
                // Text gathered so far becomes its own node before the element, which keeps
                // document order.
                FlushText(parent, run);
                MarkupNode element;
                if (!ParseElement(element, error))
                    return false;
                parent.children.push_back(std::move(element));
            } else if (c == '&') {
                // Decoded entities join the current run, so "a&amp;b" is one text node, "a&b".
                if (!ParseEntity(run, error))
                    return false;
            } else {
                run += c;
                ++pos_;
            }
        }
        FlushText(parent, run);
        return true;
    }

    static void FlushText(MarkupNode& parent, wxString& run)
    {
        if (run.empty())
            return;
        MarkupNode node;
        node.text = run;
        parent.children.push_back(std::move(node));
        run.clear();
    }

    bool ParseEntity(wxString& run, wxString& error)
    {
        // Matching is case-sensitive and needs the ';', so "&AMP;" or "&amp" fails as a bare '&'.
        static const struct { const char* name; wxUniChar value; } entities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& entity : entities) {
            const wxString name(entity.name);
            if (text_.compare(pos_, name.length(), name) == 0) {
                run += entity.value;
                pos_ += name.length();
                return true;
            }
        }
        error = wxString::Format("bare '&' at %zu", pos_);
        return false;
    }

    wxString ParseName()
    {
        const size_t start = pos_;
        while (pos_ < text_.length() && IsNameChar(text_[pos_]))
            ++pos_;
        // Lower case lets <P> match <p> and </TD> close <td>.
        return text_.substr(start, pos_ - start).Lower();
    }

    void SkipSpace()
    {
        while (pos_ < text_.length() && IsSpace(text_[pos_]))
            ++pos_;
    }

    bool ParseElement(MarkupNode& element, wxString& error)
    {
        ++pos_; // '<'
        element.name = ParseName();
        // An empty name comes from "<>", "< p>" or a '<' at the very end.
        if (element.name.empty()) {
            error = wxString::Format("'<' without an element name at %zu", pos_);
            return false;
        }
        for (;;) {
            SkipSpace();
            if (pos_ >= text_.length()) {
                error = "unclosed start tag <" + element.name + ">";
                return false;
            }
            if (text_[pos_] == '>') {
                ++pos_;
                break;
            }
            // A self-closing element has no content and no end tag to check.
            if (text_.compare(pos_, 2, "/>") == 0) {
                pos_ += 2;
                return true;
            }
            if (!ParseAttribute(element, error))
                return false;
        }
        if (!ParseContent(element, error))
            return false;
        // ParseContent returns short of an end tag only at the end of the text.
        if (pos_ >= text_.length()) {
            error = "element <" + element.name + "> is not closed";
            return false;
        }
        // ParseContent stopped in front of "</", so both characters are skipped.
        pos_ += 2; // "</"
        const wxString endName = ParseName();
        SkipSpace();
        // The end tag may have spaces before '>' but nothing else, and <b>…</i> fails.
        if (endName != element.name || pos_ >= text_.length() || text_[pos_] != '>') {
            error = "<" + element.name + "> ended by </" + endName + ">";
            return false;
        }
        ++pos_;
        return true;
    }

    bool ParseAttribute(MarkupNode& element, wxString& error)
    {
        const wxString key = ParseName();
        SkipSpace();
        if (key.empty() || pos_ >= text_.length() || text_[pos_] != '=') {
            error = "malformed attribute in <" + element.name + ">";
            return false;
        }
        ++pos_;
        SkipSpace();
        // The value ends at the same quote it opened with, so x="a'b" keeps its apostrophe.
        const wxUniChar quote = pos_ < text_.length() ? text_[pos_] : wxUniChar(0);
        if (quote != '"' && quote != '\'') {
            error = "unquoted attribute value in <" + element.name + ">";
            return false;
        }
        ++pos_;
        wxString value;
        while (pos_ < text_.length() && text_[pos_] != quote) {
            if (text_[pos_] == '&') {
                if (!ParseEntity(value, error))
                    return false;
            } else if (text_[pos_] == '<') {
                error = "'<' in an attribute value of <" + element.name + ">";
                return false;
            } else {
                value += text_[pos_++];
            }
        }
        if (pos_ >= text_.length()) {
            error = "unclosed attribute value in <" + element.name + ">";
            return false;
        }
        ++pos_;
        // A repeated key keeps its last value.
        element.attributes[key] = value;
        return true;
    }

    // The parser keeps a reference, so it must not outlive the string it was built from;
    // ParseMarkup uses it within one expression.
    const wxString& text_;
    size_t pos_ = 0;
};

} // namespace

wxString MarkupNode::Attribute(const wxString& key, const wxString& fallback) const
{
    const auto found = attributes.find(key);
    return found == attributes.end() ? fallback : found->second;
}

bool ParseMarkup(const wxString& markup, MarkupNode& root, wxString& error)
{
    // Reset so that a parse never adds to an earlier tree. After a failure, root still holds what
    // was read before the error.
    root = MarkupNode();
    return Parser(markup).Parse(root, error);
}

namespace {
// Goes depth first in document order: the node's own text, then each child's.
void AppendText(const MarkupNode& node, wxString& text)
{
    text += node.text;
    for (const MarkupNode& child : node.children)
        AppendText(child, text);
}
} // namespace

wxString MarkupPlainText(const wxString& markup)
{
    MarkupNode root;
    wxString error;
    // Mark-up that does not parse is returned unchanged, tags and entities included.
    if (!ParseMarkup(markup, root, error))
        return markup;
    wxString text;
    AppendText(root, text);
    return text;
}
