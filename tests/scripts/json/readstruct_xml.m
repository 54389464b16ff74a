% Each case: the document, written to a file and read back
docs = {'<r><v>1</v><v>2</v></r>', '<r><v>1</v><v>x</v></r>', '<r><v>5</v></r>', '<r><v>1</v><v/></r>', ...
        '<r id=''7''/>', '<r/>', '<r>5</r>', '<r><_x>1</_x><a.b>2</a.b></r>', '<r><!-- c --><v>1.</v><w>0x10</w></r>'};
for k = 1:numel(docs)
    f = fopen('doc.xml', 'w'); fprintf(f, '%s', docs{k}); fclose(f);
    disp(docs{k}); s = readstruct('doc.xml')
end
f = fopen('attr.xml', 'w'); fprintf(f, '<r><v x=''1''>2</v></r>'); fclose(f);
s = readstruct('attr.xml'); v = s.v
s = readstruct('attr.xml', 'ImportAttributes', false); v = s.v
s = readstruct('attr.xml', 'AttributeSuffix', '-a'); v = s.v
f = fopen('mixed.xml', 'w'); fprintf(f, '<root>\n  <info><p>This is a <b>bold</b> text.</p></info>\n</root>\n'); fclose(f);
s = readstruct('mixed.xml'); p = s.info.p
s = readstruct('mixed.xml', 'StructNodeName', 'p')
try, readstruct('mixed.xml', 'StructNodeName', 'root'), catch err, disp(err), end
try, readstruct('mixed.xml', 'ParsingMode', 'lenient'), catch err, disp(err), end
f = fopen('open.xml', 'w'); fprintf(f, '<r><v>1</v>'); fclose(f);
try, readstruct('open.xml'), catch err, disp(err), end
f = fopen('blank.xml', 'w'); fprintf(f, '  \n'); fclose(f);
try, readstruct('blank.xml'), catch err, disp(err), end
% An external entity is neither substituted nor read
f = fopen('secret.txt', 'w'); fprintf(f, 'TOPSECRET'); fclose(f);
f = fopen('ent.xml', 'w');
fprintf(f, '<?xml version="1.0"?><!DOCTYPE r [<!ENTITY e SYSTEM "secret.txt">]><r><v>&e;</v></r>'); fclose(f);
s = readstruct('ent.xml')
% Nesting beyond the limit fails cleanly
f = fopen('deep.xml', 'w'); fprintf(f, '%s', [repmat('<a>', 1, 100000) repmat('</a>', 1, 100000)]); fclose(f);
try, readstruct('deep.xml'), catch err, disp(err), end
