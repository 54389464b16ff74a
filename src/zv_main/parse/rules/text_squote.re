    ([\x00-\x09\x0b-\x26\x28-\x7f] | U8)+ { return rule_id::text_run; }
    "''"           { return rule_id::text_doubled; }
    "'" / ([\x00-\x26\x28-\x7f] | U8) { return rule_id::text_close; }
    "'"            { return rule_id::text_lone_quote; }
    "\n" | ANY     { return rule_id::text_bad; }
    $              { return rule_id::none; }
