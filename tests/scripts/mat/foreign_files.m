% Files written by another program: compressed struct, cell, sparse, complex; UTF-16 text.
s = open('sc.mat');
disp(s.st.bb)
disp(s.st.a)
disp(s.cell{2})
disp(isequal(full(s.sp), eye(2)))
disp(s.c)
disp(class(s.u)), disp(s.u)
z = load('zh.mat');
disp(z.t), disp(size(z.t))
disp(z.m)
