// Query keys of the output channels and the diary. Answers kept by a handler live in
// per-thread storage, so the output thread and the interpreter never share one.

#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <stdexcept>
#include <utility>

namespace zelv::io {
namespace {

thread_local bool stored_flag;
thread_local std::string stored_text;
thread_local std::string stored_diary_name;
thread_local int stored_int;

// T is deduced from both value and stored, so a handler's answer and its slot must have the same
// type, and a caller passing its own object must pass exactly that type, since the cast from void*
// checks nothing. With a null out, an io_is_empty query on an empty channel sets stored_flag to
// true and points out at it.
template <class T>
bool answer_value(T value, T& stored, void*& out)
{
    if (out)
        *static_cast<T*>(out) = std::move(value);
    else {
        stored = std::move(value);
        out = &stored;
    }
    return true;
}

bool answer_moved_text(std::string text, void*& out)
{
    if (out) {
        *static_cast<std::string*>(out) = std::move(text);
        // Drops what an earlier null-slot answer left on this thread, so a pointer still held to
        // it reads an empty text.
        stored_text.clear();
    } else {
        stored_text = std::move(text);
        out = &stored_text;
    }
    return true;
}

thread_local std::vector<pending_text> stored_pending;

// The displayed channels' text in write order (a std::vector<pending_text>).
bool read_displayed_io_clear(void*, void*& out)
{
    // The queue is emptied before the answer is placed: the caller has to use these texts, as a
    // second query brings only newer ones.
    return answer_value(read_displayed_clear(), stored_pending, out);
}

// Dereferences without a check, so each handler tests in for null before calling it.
int index_of(void* in)
{
    return *static_cast<const int*>(in);
}

bool write_to_cout(void* in, void*&)
{
    if (!in)
        return false;
    out_channel().write(*static_cast<const std::string*>(in));
    return true;
}

bool write_to_cerr(void* in, void*&)
{
    if (!in)
        return false;
    err_channel().write(*static_cast<const std::string*>(in));
    return true;
}

bool write_io(void* in, void*&)
{
    // The record holds pointers, so the record and both of its members are tested before anything
    // is written; one null among them gives false and no output.
    auto* rec = static_cast<const write_record*>(in);
    if (!rec || !rec->index || !rec->text)
        return false;
    write_flush(*rec->index, *rec->text);
    return true;
}

bool flush_cout(void*, void*&)
{
    out_channel().flush();
    return true;
}

bool flush_cerr(void*, void*&)
{
    err_channel().flush();
    return true;
}

bool io_is_empty(void* in, void*& out)
{
    if (!in)
        return false;
    // An index out of range is still answered: 7 reports on channel 0.
    return answer_value(channel_at(index_of(in)).empty(), stored_flag, out);
}

bool cout_is_empty(void*, void*& out)
{
    return answer_value(out_channel().empty(), stored_flag, out);
}

bool cerr_is_empty(void*, void*& out)
{
    return answer_value(err_channel().empty(), stored_flag, out);
}

bool read_io_clear(void* in, void*& out)
{
    if (!in)
        return false;
    // Reading takes the text out of the channel, so the same text cannot be asked for twice.
    return answer_moved_text(channel_at(index_of(in)).read_clear(), out);
}

bool read_from_cout_clear(void*, void*& out)
{
    return answer_moved_text(out_channel().read_clear(), out);
}

bool read_from_cerr_clear(void*, void*& out)
{
    return answer_moved_text(err_channel().read_clear(), out);
}

bool io_attach_buf(void* in, void*&)
{
    auto* rec = static_cast<const attach_record*>(in);
    if (!rec || !rec->index || !rec->buffer)
        return false;
    // The channel keeps the pointer, not a copy of the string: the buffer must outlive its
    // attachment, whereas the record and its index are needed only during this call.
    channel_at(*rec->index).attach_buffer(rec->buffer);
    return true;
}

bool io_detach_buf(void* in, void*&)
{
    if (!in)
        return false;
    channel_at(index_of(in)).detach_buffer();
    return true;
}

bool io_detach_buf_all(void* in, void*&)
{
    if (!in)
        return false;
    channel_at(index_of(in)).detach_all_buffers();
    return true;
}

bool get_diary_status(void*, void*& out)
{
    return answer_value(diary::instance().is_on(), stored_flag, out);
}

bool get_diary_filename(void*, void*& out)
{
    if (out)
        *static_cast<std::string*>(out) = diary::instance().file_name();
    else {
        // A copy of the name, so enabling the diary under another name later leaves this answer as
        // it was.
        stored_diary_name = diary::instance().file_name();
        out = &stored_diary_name;
    }
    return true;
}

bool enable_diary(void* in, void*& out)
{
    // Here in is a C string, not the std::string that write_to_cout takes. A null one is passed on
    // as an empty name.
    const char* name = static_cast<const char*>(in);
    // The handler's true means only that the query was answered; whether the diary opened is the
    // int in out, for example 2 when the file does not open.
    return answer_value(diary::instance().enable(name ? name : ""), stored_int, out);
}

bool disable_diary(void*, void*& out)
{
    return answer_value(diary::instance().disable(), stored_int, out);
}

bool write_diary(void* in, void*&)
{
    // Unlike the channel writers, which return false, a null text throws here, so the caller sees
    // an exception instead of a failed query.
    if (!in)
        throw std::logic_error("write_diary: null text");
    diary::instance().write(static_cast<const char*>(in), false);
    return true;
}

bool write_flush_diary(void* in, void*&)
{
    if (!in)
        throw std::logic_error("write_flush_diary: null text");
    diary::instance().write(static_cast<const char*>(in), true);
    return true;
}

// Nothing reads this constant: it exists so that its initializer registers the keys when the
// library's static objects are set up, without an explicit call.
[[maybe_unused]] const bool registered = [] {
    // Callers know the handlers only by these strings, which need not match the function names:
    // "write_io_flush" reaches write_io.
    const std::pair<const char*, export_function> keys[] = {
        {"get_diary_status", get_diary_status},
        {"get_diary_filename", get_diary_filename},
        {"enable_diary", enable_diary},
        {"disable_diary", disable_diary},
        {"write_flush_diary", write_flush_diary},
        {"write_diary", write_diary},
        {"write_to_cout", write_to_cout},
        {"write_to_cerr", write_to_cerr},
        {"write_io_flush", write_io},
        {"flush_cout", flush_cout},
        {"flush_cerr", flush_cerr},
        {"read_from_cout_clear", read_from_cout_clear},
        {"read_from_cerr_clear", read_from_cerr_clear},
        {"read_io_clear", read_io_clear},
        {"read_displayed_io_clear", read_displayed_io_clear},
        {"cout_is_empty", cout_is_empty},
        {"cerr_is_empty", cerr_is_empty},
        {"io_is_empty", io_is_empty},
        {"io_attach_buf", io_attach_buf},
        {"io_detach_buf", io_detach_buf},
        {"io_detach_buf_all", io_detach_buf_all},
    };
    for (const auto& [key, fn] : keys)
        register_export_function(key, fn);
    return true;
}();

}  // namespace
}  // namespace zelv::io
