disp(1+1)
error('这一行出错')
disp('下一行照常运行')
x = 3
