    DEC [ij]       { return rule_id::decimal_imag; }
    DEC            { return rule_id::decimal; }
    ";" | "\xef\xbc\x9b" { return rule_id::semicolon; }
