    ([\x00-\x09\x0b\x0c\x0e-\x7f] | U8)+ { return rule_id::shell_text; }
    [\r\n]+        { return rule_id::shell_line_end; }
    $              { return rule_id::none; }
    *              { m.cursor = m.match_begin(); return rule_id::none; }
