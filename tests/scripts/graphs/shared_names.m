% The EndNodes cells of one node share its name: a change to one cell, in place or through the
% table, leaves the other cells, the table it came from and the graph as they were.
G = graph({'a' 'b' 'a'}, {'b' 'c' 'c'});      % edges a-b, a-c, b-c; 'b' at (3,1) and (1,2)
show = @(label, c) fprintf('%s: %s\n', label, strjoin(reshape(c, 1, []), ' '));
E = getedges(G);
c = E.EndNodes;
c{3}(1) = 'x';
show('c after c{3}(1) = ''x''', c)
show('E.EndNodes', E.EndNodes)
c = getedges(G).EndNodes;
c{3}(1) = 'y';
c{1} = 'z';
show('fresh column after two changes', c)
E.EndNodes{4}(1) = 'w';
show('E.EndNodes after E.EndNodes{4}(1) = ''w''', E.EndNodes)
show('getedges(G).EndNodes', getedges(G).EndNodes)
show('getnodes(G).Name', getnodes(G).Name)
% A numeric graph names its nodes by their indices, likewise shared.
c = getedges(graph([1 1 2], [2 3 3])).EndNodes;
c{1}(1) = '9';
show('numeric after c{1}(1) = ''9''', c)

% Many names at once, in another order than the nodes' and with names no node has, against ismember.
names = compose('n%d', (1:40)');
G = graph(names(1:2:end), names(2:2:end));
q = [names(mod((0:59)' * 7, 40) + 1); {'n0'; 'n41'; ''; 'N1'}];
[~, expected] = ismember(q, getnodes(G).Name);
fprintf('findnode(G, q) matches ismember: %d\n', double(isequal(findnode(G, q), expected)));
fprintf('findnode(G, string(q)) matches ismember: %d\n', double(isequal(findnode(G, string(q)), expected)));
fprintf('missing: %s\n', mat2str(findnode(G, q(end-3:end))'));

% A column large enough to be copied in stretches: every row names its edge's ends, and a change to
% one cell leaves the graph's names as they were.
k = (0:199999)';
names = compose('v%d', (1:5000)');
G = graph(names(mod(k * 7919, 5000) + 1), names(mod(k * 104729 + 3, 5000) + 1));
[s, t] = findedge(G);
N = getnodes(G).Name;
c = getedges(G).EndNodes;
fprintf('large EndNodes name the ends: %d\n', double(isequal(c, [N(s) N(t)])));
c{end}(1) = 'X';
c{1, 2} = 'Y';
fprintf('after changes, fresh EndNodes name the ends: %d\n', double(isequal(getedges(G).EndNodes, [N(s) N(t)])));
fprintf('changed cells: %s %s\n', c{end}, c{1, 2});
