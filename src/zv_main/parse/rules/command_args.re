    "..." TEXTC* "\n" { return rule_id::cmd_continuation; }
    [ \t]+         { return rule_id::cmd_blanks; }
    [\r\n]+        { return rule_id::cmd_line_end; }
    [([{]         { return rule_id::cmd_open; }
    [)\]}]         { return rule_id::cmd_close; }
    ";"            { return rule_id::cmd_semicolon; }
    ","            { return rule_id::cmd_comma; }
    "'"            { return rule_id::cmd_quote; }
    "%" [^\n]*     { return rule_id::skip; }
    ([\x00-\x08\x0b\x0c\x0e-\x1f\x21-\x24\x26\x2a\x2b\x2d-\x3a\x3c-\x5a\x5c\x5e-\x7a\x7c\x7e\x7f] | U8)+ { return rule_id::cmd_word; }
    $              { return rule_id::none; }
    *              { m.cursor = m.match_begin(); return rule_id::none; }
