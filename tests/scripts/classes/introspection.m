% Class introspection: listings printed (loose and compact spacing) or returned as n-by-1 cells,
% member tests by access and Hidden attribute, inherited members, a diamond of superclasses
% listed once each, values that designate no class, and rejected member names.
a = IntroA();
b = IntroB();
d = IntroD();
e = IntroEmpty();
h = IntroH();
% A class without constructor lists its own name first; a hidden constructor is listed too.
methods(a)
methods(d)
methods('IntroEmpty')
properties(a)
properties(d)
properties(e)
% IntroD < IntroB & IntroA, IntroB < IntroA: IntroA appears once, at its first place.
superclasses(d)
superclasses('IntroB')
superclasses(e)
superclasses(h)
% Values of no class: the raw type text names them.
methods(5)
methods(1+2i)
superclasses(5)
m = methods(d)
p = properties('IntroEmpty')
s = superclasses(d)
z = methods(5)
format compact
methods(b)
properties(e)
format loose
% ismethod: implicit constructor, public, protected, hidden, inherited, hidden constructor,
% public constructor, private, empty names, no class, 1x1 cell, string, handle class, unknown.
r = [ismethod(a,'IntroA'), ismethod(a,'aPub'), ismethod(a,'aProt'), ismethod(a,'aHidden'), ...
     ismethod(d,'aPub'), ismethod(d,'IntroD'), ismethod('IntroB','IntroB'), ismethod('IntroB','bPriv'), ...
     ismethod(a,''), ismethod(a,""), ismethod(5,'aPub'), ismethod(a,{'aPub'}), ismethod(a,"aPub"), ...
     ismethod(h,'bump'), ismethod(a,'nothing')]
% isprop: hidden, private and unreadable properties count; non-text names and values that are
% not value objects give false, shaped like the value.
r = [isprop(a,'Pa'), isprop(a,'PaHidden'), isprop(a,'PaPriv'), isprop(d,'PdNoGet'), isprop(d,'Pa'), ...
     isprop(a,'nothing'), isprop(a,5), isprop(a,"Pa"), isprop(h,'X'), isprop(@sin,'Pa')]
q = isprop(zeros(2,3), 'Pa')
q = isprop('IntroA', 'Pa')
bad = {5, ["aPub","aPub"], {'aPub','aPub'}, {}, {"aPub"}};
for k = 1:numel(bad)
  try
    ismethod(a, bad{k});
    disp('accepted')
  catch
    disp('refused')
  end
end
try
  methods('NoSuchClass')
  disp('found')
catch
  disp('no such class')
end
% The class is resolved before the method name is read.
ismethod('NoSuchClass', 5)
