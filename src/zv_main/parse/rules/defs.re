    re2c:api = custom;
    re2c:api:style = free-form;
    re2c:define:YYCTYPE = "unsigned char";
    re2c:define:YYPEEK = "m.byte_at(m.cursor)";
    re2c:define:YYSKIP = "++m.cursor;";
    re2c:define:YYBACKUP = "m.marker = m.cursor;";
    re2c:define:YYRESTORE = "m.cursor = m.marker;";
    re2c:define:YYBACKUPCTX = "m.ctxmarker = m.cursor;";
    re2c:define:YYRESTORECTX = "m.cursor = m.ctxmarker;";
    re2c:define:YYLESSTHAN = "m.cursor >= m.size()";
    re2c:define:YYFILL = "m.fill()";
    re2c:eof = 0;
    re2c:indent:top = 1;

    // One well-formed UTF-8 character outside ASCII (no overlong forms, no surrogates).
    U8 = [\xc2-\xdf][\x80-\xbf] | "\xe0"[\xa0-\xbf][\x80-\xbf] | [\xe1-\xec\xee\xef][\x80-\xbf][\x80-\xbf]
       | "\xed"[\x80-\x9f][\x80-\xbf] | "\xf0"[\x90-\xbf][\x80-\xbf][\x80-\xbf]
       | [\xf1-\xf3][\x80-\xbf][\x80-\xbf][\x80-\xbf] | "\xf4"[\x80-\x8f][\x80-\xbf][\x80-\xbf];
    // U8 without the seven full-width marks U+3002 U+FF08 U+FF09 U+FF0C U+FF1A U+FF1B U+FF1D.
    IDU = [\xc2-\xdf][\x80-\xbf] | "\xe0"[\xa0-\xbf][\x80-\xbf]
        | [\xe1\xe2\xe4-\xec\xee][\x80-\xbf][\x80-\xbf]
        | "\xe3"[\x81-\xbf][\x80-\xbf] | "\xe3\x80"[\x80\x81\x83-\xbf]
        | "\xef"[\x80-\xbb\xbd-\xbf][\x80-\xbf] | "\xef\xbc"[\x80-\x87\x8a\x8b\x8d-\x99\x9c\x9e-\xbf]
        | "\xed"[\x80-\x9f][\x80-\xbf] | "\xf0"[\x90-\xbf][\x80-\xbf][\x80-\xbf]
        | [\xf1-\xf3][\x80-\xbf][\x80-\xbf][\x80-\xbf] | "\xf4"[\x80-\x8f][\x80-\xbf][\x80-\xbf];
    L = [A-Za-z_] | IDU;
    D = [0-9];
    ID = L (L | D)*;
    DOT = "." | "\xe3\x80\x82";
    DEC = (D+ DOT? D* | DOT D+) ([DdEe] [+-]? D+)?;
    INTSUF = [su] ("8" | "16" | "32" | "64");
    TEXTC = [\x00-\x09\x0b-\x7f] | U8;
    VSTART = [\x00-\x08\x0b\x0c\x0e-\x1f\x21-\x3c\x3e-\x7f] | U8;
    VCHAR = [\x00-\x08\x0b\x0c\x0e-\x1f\x21-\x7f] | U8;
    ANY = [^\n][\x80-\xbf]*;
    BLOCK_C = "/*" ([^*] | "*"+ [^*/])* "*"+ "/";
    BLOCK_PCT = "%{" ([^%] | "%"+ [^%}])* "%"+ "}";
